#pragma once
// Where WeChat answers go that arrive through the oldest incoming-address
// entry (AppDelegate::handleOpenURL): the money folder's process-wide
// WeChatApiManager, reached through this one function so that the app folder
// names no screen class in its headers.
#include "outside/WeChatClient.h"

outside::WeChatDelegate* sharedWeChatResponseManager();
