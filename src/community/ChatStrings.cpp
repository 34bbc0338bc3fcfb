/*
 * Turns chat text keys into display strings and fills "%@" placeholders. Lookups that miss fall
 * back to the key itself.
 */
#include "community/ChatStrings.h"

#include <map>

namespace chat {

std::string localized(const std::string& key) {
  static const std::map<std::string, std::string> table = {
      {"prompt", "提示"},
      {"ok", "确定"},
      {"cancel", "取消"},
      {"copy", "复制"},
      {"delete", "删除"},
      {"transpond", "转发"},
      {"sureToDelete", "确定删除全部聊天记录吗？"},
      {"message.noMessage", "没有聊天记录"},
      {"loginUserRemoveFromServer", "你的聊天账号已被服务器移除"},
      {"group.beRefusedToJoin", "加入群组%@被拒绝"},
      {"group.agreedAndJoined", "已同意你加入群组%@"},
  };
  const auto it = table.find(key);
  // A missing key comes back unchanged: localized("x") returns "x".
  return it == table.end() ? key : it->second;
}

std::string format(std::string pattern, std::initializer_list<std::string> values) {
  std::size_t from = 0;
  for (const std::string& value : values) {
    const std::size_t at = pattern.find("%@", from);
    if (at == std::string::npos) break;
    pattern.replace(at, 2, value);
    // Searching resumes after the inserted value, so a value that itself contains "%@" is never
    // refilled. For example, "%@ invite you to group: %@ [%@]" with {"ann", "Club", "g1"} gives
    // "ann invite you to group: Club [g1]". Surplus values are dropped; unmatched "%@" stay.
    from = at + value.size();
  }
  return pattern;
}

}  // namespace chat
