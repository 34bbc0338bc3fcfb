/*
 * Builds the HTML, query strings and HTTP answers of the pages that stand in for the payment apps.
 * htmlPage lays out a PageView as a title, a table of rows, an optional coloured verdict and a row
 * of button links, and escapes every shown text with htmlEscape. choiceLinks and queryText turn
 * the request's items plus one choice into each button's address, and paymentPage combines both
 * into the pay-or-cancel page. redirectTo and jsonPage put other answers into the same PageAnswer
 * form, whose second member holds the redirect location or stays empty.
 */
#include "support/devservice/PayPageHtml.h"

#include <QByteArray>
#include <QUrl>

namespace devservice {

namespace {

constexpr const char* kStyle =
    "body{font-family:sans-serif;max-width:420px;margin:24px auto;padding:0 16px;color:#333}"
    "h1{font-size:20px}table{width:100%;border-collapse:collapse}"
    "th,td{text-align:left;padding:8px 4px;border-bottom:1px solid #eee;word-break:break-all}"
    "th{width:30%;color:#888;font-weight:normal}.good{color:#1a7f37}.bad{color:#c62828}"
    "a.button{display:inline-block;margin:16px 12px 0 0;padding:10px 28px;border-radius:4px;"
    "border:1px solid #ccc;color:#333;text-decoration:none}a.primary{background:#1aad19;border-color:#1aad19;color:#fff}";

// Percent-encodes the UTF-8 bytes through Qt, so only unreserved characters survive: "a b&c"
// becomes "a%20b%26c".
std::string escaped(const std::string& text) { return QUrl::toPercentEncoding(QByteArray::fromStdString(text)).toStdString(); }

}  // namespace

// Replaces the five characters that could end an attribute or start markup; every other byte,
// UTF-8 included, passes through, so the output is never shorter than the input.
std::string htmlEscape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string queryText(const QueryItems& items) {
  std::string out;
  // The separator depends on whether anything has been written yet, so the first pair gets none:
  // {{"a","1"},{"b","x y"}} gives "a=1&b=x%20y".
  for (const auto& [name, value] : items) out += (out.empty() ? "" : "&") + escaped(name) + "=" + escaped(value);
  return out;
}

PageAnswer htmlPage(const PageView& view, int status) {
  std::string html = "<!DOCTYPE html>\n<html lang=\"zh-CN\"><head><meta charset=\"utf-8\">"
                     "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"><title>" +
                     htmlEscape(view.title) + "</title><style>" + kStyle + "</style></head>\n<body><h1>" +
                     htmlEscape(view.title) + "</h1>\n<table>\n";
  for (const auto& [label, value] : view.rows)
    html += "<tr><th>" + htmlEscape(label) + "</th><td>" + htmlEscape(value) + "</td></tr>\n";
  html += "</table>\n";
  // With no verdict the paragraph is left out entirely; otherwise verdictGood picks the green or
  // red class.
  if (!view.verdict.empty())
    html += std::string("<p class=\"") + (view.verdictGood ? "good" : "bad") + "\">" + htmlEscape(view.verdict) + "</p>\n";
  html += "<p>";
  for (const PageLink& link : view.links)
    html += std::string("<a class=\"button") + (link.primary ? " primary" : "") + "\" href=\"" + htmlEscape(link.href) +
            "\">" + htmlEscape(link.label) + "</a>";
  html += "</p>\n<p style=\"color:#aaa;font-size:12px\">Velko 开发服务：代替手机上的支付应用，不会真的付款。</p>\n</body></html>\n";
  // An empty second member means no redirect location.
  return {{status, "text/html; charset=utf-8", html}, ""};
}

std::vector<PageLink> choiceLinks(const std::string& confirmPath, QueryItems items, const std::vector<Choice>& choices) {
  std::vector<PageLink> links;
  // One trailing choice item is appended to the copied items and rewritten for each choice, so
  // every link shares the leading items and differs only in its last pair; with no choices the
  // result is empty.
  items.emplace_back("choice", "");
  for (const Choice& choice : choices) {
    items.back().second = choice.value;
    links.push_back({choice.label, confirmPath + "?" + queryText(items), choice.primary});
  }
  return links;
}

PageAnswer paymentPage(const std::string& title, std::vector<std::pair<std::string, std::string>> rows,
                       const std::string& refusal, const std::string& confirmPath, const QueryItems& items) {
  std::vector<Choice> choices;
  // The pay button appears only when there is no refusal; the cancel button is always added, so
  // the page always offers a way back.
  if (refusal.empty()) choices.push_back({"支付", "pay", true});
  choices.push_back({"取消", "cancel", false});
  // Without a refusal the verdict is the signature-verified text, shown green; with one, the
  // refusal itself is shown in red.
  return htmlPage({title, std::move(rows), refusal.empty() ? "签名已验证，可以支付" : refusal, refusal.empty(),
                   choiceLinks(confirmPath, items, choices)});
}

PageAnswer redirectTo(const std::string& location) {
  return {{302, "text/plain; charset=utf-8", "redirecting to the application\n"}, location};
}

PageAnswer jsonPage(const std::string& body) { return {{200, "application/json; charset=utf-8", body}, ""}; }

}  // namespace devservice
