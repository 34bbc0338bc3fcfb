#pragma once
// A small XML element tree for XMPP stanzas: what arrives is copied out of the
// connection's own tree into this, and what is sent is written from it, with
// every attribute and text escaped. Only names, attributes and text are kept:
// nothing in a stanza is ever interpreted as markup to show.
//
// A node is never deeper than kMaxXmlDepth: the connection drops any stanza
// that nests deeper before copying it, so the recursive copy, destruction and
// writing of a node stay far from the end of the stack whatever a peer sends.
#include <map>
#include <string>
#include <vector>

namespace outside {

// Levels of elements, the stanza itself the first. The deepest stanza the chat
// uses (an archived message forwarded inside its result) has seven.
inline constexpr int kMaxXmlDepth = 64;

struct XmlNode {
  std::string name;
  std::string ns;  // the xmlns written on this element; "" inherits
  std::map<std::string, std::string> attrs;
  std::string text;
  std::vector<XmlNode> children;

  XmlNode() = default;
  XmlNode(std::string elementName, std::string xmlns = {}) : name(std::move(elementName)), ns(std::move(xmlns)) {}

  std::string attr(const std::string& key) const;
  XmlNode& set(const std::string& key, std::string value);
  // The first child of that name (and namespace, when given); null when none.
  const XmlNode* child(const std::string& childName, const std::string& childNs = {}) const;
  XmlNode& add(XmlNode node);
  // The text of the first such child; "" when none.
  std::string childText(const std::string& childName, const std::string& childNs = {}) const;
  std::string toXml() const;
};

// "user@domain/resource" -> "user"; a JID without "@" -> "".
std::string jidLocal(const std::string& jid);
// "user@domain/resource" -> "domain".
std::string jidDomain(const std::string& jid);

}  // namespace outside
