#pragma once
// Where WeChat answers go that arrive through the oldest incoming-address
// entry (AppDelegate::handleOpenURL): the money folder's process-wide
// WeChatApiManager. Until that manager exists this hook answers nullptr, and
// the WeChat client drops such an answer with a log line; once it lands,
// the hook answers &WeChatApiManager::sharedManager().
#include "outside/WeChatClient.h"

outside::WeChatDelegate* sharedWeChatResponseManager();
