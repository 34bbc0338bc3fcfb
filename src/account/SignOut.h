#pragma once
// Signing out, as the profile and settings screens do it: the overlay, then
// 1009 (with the member id while one is signed in); once the service agrees,
// the member record goes, the instant-messaging session ends with it (else
// the chat would stay reachable as the member who left), "userlogoutApp" is
// posted and the screen's stack returns to its root. A refusal only hides
// the overlay.
class BaseViewController;

namespace account {

void signOut(BaseViewController* screen);

}  // namespace account
