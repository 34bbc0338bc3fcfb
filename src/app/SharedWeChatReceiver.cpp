/*
 * Gives out the process-wide WeChatApiManager as the receiver of WeChat answers.
 */
#include "app/SharedWeChatReceiver.h"

#include "money/WeChatApiManager.h"

outside::WeChatDelegate* sharedWeChatResponseManager() { return &WeChatApiManager::sharedManager(); }
