#pragma once
// A page of links, the same ones once inside a frame of the page and once in
// the page itself, each a band across the view that a person taps (serve it
// with LocalPages). A tapped link counts as the member's own act, which is
// what lets a browser hand an address to another program. Both documents
// count the taps they get in the page's `taps`.
//
//   pages.serve("/page", testsupport::framedLinks::framedPage("/frame", addresses));
//   pages.serve("/frame", testsupport::framedLinks::linksPage(addresses));
//   testsupport::framedLinks::tap(webView, testsupport::framedLinks::Frame::Sub, 1);
#include "platform/SyntheticTouch.h"

#include <QString>
#include <QStringList>
#include <QWidget>

namespace testsupport::framedLinks {

// Addresses that are no web pages: the application's own payment return, a
// mail address and a share of the local network.
inline QStringList outsideAddresses() {
  return {QStringLiteral("vlk://safepay/?ResultStatus=9000"), QStringLiteral("mailto:service@example.com"),
          QStringLiteral("smb://127.0.0.1/share")};
}

constexpr int kBand = 40;
constexpr int kMostLinks = 5;
// The frame covers the view's top; the page's own links lie below it.
constexpr int kFrameHeight = kMostLinks * kBand;

inline QString links(const QStringList& addresses) {
  QString out = QStringLiteral("<script>addEventListener('click', function () { top.taps = (top.taps || 0) + 1; });"
                               "</script>");
  for (const QString& address : addresses)
    out += QStringLiteral("<a href=\"%1\" style=\"display:block;height:%2px;overflow:hidden\">%1</a>")
               .arg(address.toHtmlEscaped())
               .arg(kBand);
  return out;
}

// The links alone, titled "links": the frame's document.
inline QString linksPage(const QStringList& addresses) {
  return QStringLiteral("<html><head><title>links</title></head><body style=\"margin:0\">%1</body></html>")
      .arg(links(addresses));
}

// A page titled "framed" that holds frameAddress in a frame at its top, and
// the links below it.
inline QString framedPage(const QString& frameAddress, const QStringList& addresses) {
  return QStringLiteral(
             "<html><head><title>framed</title></head><body style=\"margin:0\">"
             "<iframe src=\"%1\" style=\"display:block;border:0;margin:0;width:100%;height:%2px\"></iframe>"
             "%3</body></html>")
      .arg(frameAddress.toHtmlEscaped())
      .arg(kFrameHeight)
      .arg(links(addresses));
}

enum class Frame { Sub, Main };

// Taps link `index` in the frame or in the page itself, on whatever `view`
// shows there (the engine's own widget inside it).
inline void tap(QWidget& view, Frame frame, int index) {
  const QPoint at(20, (frame == Frame::Sub ? 0 : kFrameHeight) + index * kBand + kBand / 2);
  QWidget* hit = view.childAt(at);
  if (!hit) hit = &view;
  platform::touch::tap(hit, hit->mapFrom(&view, at));
}

}  // namespace testsupport::framedLinks
