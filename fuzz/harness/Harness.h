#pragma once
// One entry point per input the program takes from outside: a reply body from
// the service, any JSON text, the configuration file, the member record
// stored in the preferences, the preferences file itself, a vCard file, a
// downloaded picture and the chat server's stanzas (the readers that need the
// application's screens are in AppHarness.h). The libFuzzer targets and the plain replay driver
// of the test suite both call these, so an input that once failed is replayed
// through exactly the code that failed on it.
//
// Each entry checks what must hold whatever the input (one outcome per reply,
// a network alert with every transport failure, what parses writes back to
// the same value...) and aborts when it does not, so the fuzzer reports it.
#include "platform/Json.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace fuzzharness {

// Once per process before the first input: an application object, a private
// data root, the development configuration, logs taken but not printed.
void setUp();

// The bytes of a reply body as the HTTP step hands them to the client. The
// first byte chooses: below 0x80, the content type of the rest (the body as
// received); from 0x80, the rest is a payload that goes out enciphered as the
// service does, inside a reply whose Result the byte chooses.
void replyBody(std::string_view input);
// Any JSON text, as every reply, payload and stored record is read.
void jsonText(std::string_view input);
// The configuration file's text.
void configText(std::string_view input);
// The member record text found under "loginJsonStrng" when the client starts.
void storedMemberRecord(std::string_view input);
// The preferences file as found at start, read and written back.
void preferencesFile(std::string_view input);
// The text of the configured vCard file.
void vCardText(std::string_view input);
// The bytes a picture address answers, through the image loader.
void downloadedPicture(std::string_view input);
// The chat server's stanzas (one element, or a <batch> of them), read by
// libstrophe and handed to the chat client of a signed-in member who has just
// asked the archive for a conversation's earlier messages ("mam-1", with
// "peer").
void chatStanzas(std::string_view input);

// What every entry may use: abort (so the fuzzer reports it) when a rule does
// not hold, and read a value leniently at any depth, as the screens do.
void check(bool holds, const char* what);
void readAll(const Json& value, int depth);

struct Target {
  std::string name;  // also the folder name of its corpus
  std::function<void(std::string_view)> run;
};
const std::vector<Target>& targets();
const Target* target(std::string_view name);

// For the corpus: the first byte of replyBody() that labels a body with this
// content type (as sent by the service), or of a payload with this Result.
unsigned char replyTypeByte(std::string_view contentType);
unsigned char payloadResultByte(int result);

}  // namespace fuzzharness
