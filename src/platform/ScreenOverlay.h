#pragma once
// An overlay on the window that belongs to one screen: a first-use guide that
// covers the whole window, navigation bar included, and points at that
// screen's controls. It means nothing over any other screen, so it follows
// its owner:
//
// - it shows only while the owner is on top (has appeared, with no screen
//   pushed or presented over it) and no pop-up of the owner's own (a card, a
//   sheet) shows; otherwise it waits, hidden, holding neither the keyboard
//   nor the focus, and shows again when its screen is on top again;
// - alerts and sheets laid on the window lie above it, as above every
//   overlay, and own the keyboard while they show;
// - it is a pop-up (ModalLayer.h) with `keys` while it shows;
// - `firstShown` runs once, when the member first sees it (the moment a
//   guide counts as seen);
// - it goes with its owner.
//
// Whoever closes it hides or deletes it; from then on it stays as left.
//
//   platform::layOverScreen(window, this, guide, {.escape = close}, [] { countShowing(); });
#include "platform/ModalLayer.h"

#include <QWidget>

#include <functional>

namespace platform {

class ViewController;
class Window;

void layOverScreen(Window* window, ViewController* owner, QWidget* overlay, ModalKeys keys,
                   std::function<void()> firstShown = {});

}  // namespace platform
