/*
 * Writes an XmlNode tree to text by recursion, escaping namespaces, attribute values and text but
 * writing element and attribute names as they stand. Also finds children by name and namespace,
 * and splits XMPP addresses.
 */
#include "outside/XmlNode.h"

namespace outside {

namespace {

// Attribute values are always written inside double quotes here, so only they need quotes escaped;
// in text, quotes stay literal. "a<b" becomes "a&lt;b" in either.
void escapeInto(std::string& out, const std::string& text, bool attribute) {
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += attribute ? "&quot;" : "\""; break;
      case '\'': out += attribute ? "&apos;" : "'"; break;
      default: out += c;
    }
  }
}

void writeInto(std::string& out, const XmlNode& node) {
  out += '<';
  out += node.name;
  if (!node.ns.empty()) {
    out += " xmlns=\"";
    escapeInto(out, node.ns, true);
    out += '"';
  }
  for (const auto& [key, value] : node.attrs) {
    out += ' ';
    out += key;
    out += "=\"";
    escapeInto(out, value, true);
    out += '"';
  }
  // An element with neither text nor children closes itself, as in "<presence/>". Otherwise its
  // text comes before its child elements.
  if (node.text.empty() && node.children.empty()) {
    out += "/>";
    return;
  }
  out += '>';
  escapeInto(out, node.text, false);
  for (const XmlNode& child : node.children) writeInto(out, child);
  out += "</";
  out += node.name;
  out += '>';
}

}  // namespace

std::string XmlNode::attr(const std::string& key) const {
  const auto it = attrs.find(key);
  return it == attrs.end() ? std::string() : it->second;
}

XmlNode& XmlNode::set(const std::string& key, std::string value) {
  attrs[key] = std::move(value);
  return *this;
}

const XmlNode* XmlNode::child(const std::string& childName, const std::string& childNs) const {
  // A child that inherits its namespace has ns "", so it matches only an empty childNs, not the
  // parent's namespace named explicitly.
  for (const XmlNode& c : children)
    if (c.name == childName && (childNs.empty() || c.ns == childNs)) return &c;
  return nullptr;
}

XmlNode& XmlNode::add(XmlNode node) {
  children.push_back(std::move(node));
  // The reference stays valid only until the next add to the same parent, because the vector may
  // reallocate.
  return children.back();
}

std::string XmlNode::childText(const std::string& childName, const std::string& childNs) const {
  const XmlNode* c = child(childName, childNs);
  return c ? c->text : std::string();
}

std::string XmlNode::toXml() const {
  std::string out;
  writeInto(out, *this);
  return out;
}

std::string jidLocal(const std::string& jid) {
  const auto at = jid.find('@');
  const auto slash = jid.find('/');
  if (at == std::string::npos || (slash != std::string::npos && slash < at)) return {};
  return jid.substr(0, at);
}

std::string jidDomain(const std::string& jid) {
  const auto slash = jid.find('/');
  const std::string bare = jid.substr(0, slash);
  const auto at = bare.find('@');
  return at == std::string::npos ? bare : bare.substr(at + 1);
}

}  // namespace outside
