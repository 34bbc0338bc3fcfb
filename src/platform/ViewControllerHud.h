#pragma once
// What a person sees of a screen's progress overlays (ViewControllerHud.cpp).
namespace platform {

class ViewController;

// Whether any progress overlay the screen has shown is still showing, not
// only its HUD (the newest).
bool hudShowing(const ViewController& screen);

}  // namespace platform
