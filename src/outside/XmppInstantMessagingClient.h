#pragma once
// The instant-messaging client over XMPP. Accounts are the server's (in-band
// registration); a member's session is one fixed resource, so a second login
// with the same account elsewhere ends this one (the "logged in on another
// device" event); a server that deletes the account ends the session with
// "not-authorized" (the removal event). Messages are one-to-one chat messages
// whose extension fields travel as JSON in an element of our own namespace;
// read acknowledgements are chat markers ("displayed"); roster subscription
// answers are the friend events and room invitations the group invitation
// event. Conversations live in this process's local store. The connection
// itself comes from the chat module, loaded with the first login or
// registration; without the module those answer why, and nothing is sent.
#include "outside/ChatFileStore.h"
#include "outside/InstantMessagingClient.h"
#include "outside/XmppTransport.h"

namespace outside {

// The element that carries a message's extension fields.
inline constexpr const char* kImExtensionNs = "urn:velko:im:ext";

// The message stanza for an outgoing chat message.
XmlNode chatMessageStanza(const ImMessage& message, const std::string& toJid);
// A received chat message, or nullopt when the stanza carries no text for
// the member (an error, a marker, a room message). The text is kept as text;
// extension fields that are not a JSON object are dropped. A picture is a
// body that is an address in the server's file store (none known: no
// picture): the one named by the out-of-band element, or the bare address of
// a picture file. A link anywhere else stays text.
std::optional<ImMessage> receivedChatMessage(const XmlNode& stanza, const std::string& ownDomain,
                                             const ChatFileStore* store = nullptr);

class XmppModule;
// The client over the chat module (the program's own unless another is given).
std::unique_ptr<InstantMessagingClient> makeXmppInstantMessagingClient(XmppEndpoint endpoint,
                                                                       XmppModule* module = nullptr);
// The client over connections made by makeTransport instead (null: none can be
// made), so that the fuzzer can hand it stanzas without a server.
using XmppTransportMaker = std::function<std::unique_ptr<XmppTransport>(const XmppEndpoint&)>;
std::unique_ptr<InstantMessagingClient> makeXmppInstantMessagingClient(XmppEndpoint endpoint,
                                                                       XmppTransportMaker makeTransport);

}  // namespace outside
