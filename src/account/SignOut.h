#pragma once
// Signing out, as the profile and settings screens do it: the overlay, then
// 1009 (with the member id while one is signed in); once the service agrees,
// the member record goes, the instant-messaging session ends with it (else
// the chat would stay reachable as the member who left), "userlogoutApp" is
// posted and the screen's stack returns to its root. A refusal only hides
// the overlay. When the record cannot leave this device's storage, the member
// stays signed in here and is told so.
class BaseViewController;

namespace account {

inline constexpr const char* kSignOutNotStored = "退出登录失败：无法清除本机保存的登录信息，请检查存储空间后重试";

void signOut(BaseViewController* screen);

}  // namespace account
