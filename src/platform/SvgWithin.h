#pragma once
// An SVG picture from outside, drawn within a budget of work and time. Its
// drawing cost is not told by its size in bytes or pixels: a few thousand
// overlapping polygons take minutes to fill, and Qt's SVG renderer cannot be
// stopped once it draws. So a picture with more elements than kMaxSvgElements
// is refused before it is parsed, and every drawing call goes through a paint
// engine of ours that draws nothing more once the time is up: the renderer
// then runs through what is left without drawing, and returns at once.
//
// Safe on any thread.
#include <QByteArray>
#include <QDeadlineTimer>
#include <QImage>
#include <QSize>
#include <QString>

#include <functional>

namespace platform {

// Far above any drawing a person sends or a service shows; a parse of this
// many elements takes well under a second.
inline constexpr int kMaxSvgElements = 20000;

// The elements of the SVG in bytes, counting stops past limit; -1 when it is
// no well-formed XML.
int svgElementCount(const QByteArray& bytes, int limit = kMaxSvgElements);

// The SVG in bytes, drawn at the size that size() answers for the picture's
// own size; null (why then says why) when it has too many elements, is no
// SVG, or its drawing did not end before deadline.
QImage drawSvgWithin(const QByteArray& bytes, const std::function<QSize(QSize natural)>& size, QDeadlineTimer deadline,
                     QString* why = nullptr);

}  // namespace platform
