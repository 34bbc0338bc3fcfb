#include "app/SharedWeChatReceiver.h"

outside::WeChatDelegate* sharedWeChatResponseManager() { return nullptr; }
