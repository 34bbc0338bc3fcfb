#pragma once
// A pop-up laid over a screen or the whole window (an alert, a sheet, a guide,
// a code entry) owns the keyboard while it shows, as a dialog does:
//
// - when it shows it takes the keyboard focus, remembering where it was;
// - no key, Return, paste or input-method text reaches a widget under it (the
//   topmost pop-up of a window is the only one that hears keys);
// - the keyboard is never deaf: keys the window hears while nothing has the
//   focus (a field of the pop-up let go of it) are the pop-up's, and focus
//   lost or given under it comes back into it; text typed while the focus
//   rests on the pop-up itself goes into its field (the one typed in last);
// - Tab moves the focus among its own fields only;
// - Escape acts as its cancel or close control, Return as its default choice,
//   where it has them (a field of the pop-up hears Return first);
// - when it hides or goes, the focus returns to where it was, if that widget
//   still shows: under a pop-up, to that pop-up's field. The focus comes back
//   for the popup's sake, not the member's: it is given with
//   Qt::PopupFocusReason, so a field that begins editing on focus (and may
//   itself warn with an alert) begins nothing again.
//
//   auto* guide = new QWidget();
//   window->addOverlay(guide);
//   platform::makeModal(guide, {.escape = close, .enter = close});
#include <QWidget>

#include <functional>

namespace platform {

struct ModalKeys {
  // Escape: what its cancel or close control does. Empty: Escape does nothing.
  std::function<void()> escape = {};
  // Return and Enter: its default choice. Empty: nothing.
  std::function<void()> enter = {};
};

// Makes `layer` a pop-up for as long as it lives: whenever it shows (now, if
// it already does) it owns the keyboard, and gives it back when it hides.
void makeModal(QWidget* layer, ModalKeys keys = {});
// Gives the keyboard back now and for good (a pop-up that fades out after its
// choice was made still shows for a moment, but is done with the keyboard).
void endModal(QWidget* layer);
// The topmost pop-up owning the keyboard in the window of `widget`, or null.
QWidget* topModalLayer(const QWidget* widget);
// True while a pop-up other than `except` shows inside `area`.
bool modalLayerShowsWithin(const QWidget* area, const QWidget* except = nullptr);
// Calls `changed` after any pop-up shows, hides or goes, for as long as
// `context` lives.
void watchModalLayers(QObject* context, std::function<void()> changed);

}  // namespace platform
