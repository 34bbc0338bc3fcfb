// The views of the Alipay web page screen: the page, the bar button that
// opens the address panel, and the panel itself with its dim layer.
#include "money/APWebViewController.h"

#include "money/MoneyLook.h"
#include "platform/AppStyle.h"
#include "platform/Button.h"
#include "platform/ModalLayer.h"
#include "platform/NavigationItem.h"
#include "platform/TextField.h"
#include "platform/Window.h"

#include <QLineEdit>

namespace {
// The address panel's size and its distance from the top of the covering area.
constexpr int kPagePanelWidth = 300;
constexpr int kPagePanelHeight = 105;
constexpr int kPanelTop = 84;
}  // namespace

void APWebViewController::layoutViews() {
  webView_ = new platform::WebView(view());
  navigationItem().setRightBarButtonItem(
      std::make_unique<platform::BarButtonItem>(QStringLiteral("网址"), [this] { onOpenUrlInput(); }));
  // Sizes the web view to the view at once, as each later layout does.
  viewDidLayoutSubviews();
}

void APWebViewController::viewDidLayoutSubviews() {
  if (webView_) webView_->setGeometry(view()->rect());
}

void APWebViewController::layoutUrlInput() {
  using platform::style::font;
  // The dim layer spans the whole main screen, not only this view.
  QWidget* mask = moneylook::backdrop(0.75, view());
  mask->setGeometry(platform::mainScreenBounds());
  QWidget* panel = moneylook::panel(view(), 8, QColor(211, 211, 211));
  panel->resize(kPagePanelWidth, kPagePanelHeight);

  auto* field = platform::makeTextField(
      platform::TextFieldLook()
          .textColour(QColor(0x22, 0x22, 0x22))
          .box(QStringLiteral("background: white; border: none; border-radius: 4px; padding: 0 6px;"))
          .clearButton()
          // An address: no capitals or corrections of the keyboard's own.
          .keyboard(Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText | Qt::ImhUrlCharactersOnly),
      panel);
  field->setGeometry(10, 15, 280, 30);

  auto* go = new platform::Button(panel);
  go->setGeometry(230, 60, 60, 30);
  go->setTitle(QStringLiteral("Go"));
  go->setTitleFont(font(15));
  go->setTitleColor(platform::style::brandBlue());
  go->setBackgroundColor(QColor(200, 200, 200));
  go->setCornerRadius(4);
  go->setBorder(2, platform::style::brandBlue());
  QPointer<APWebViewController> self = this;
  go->addTarget([self] {
    if (self) self->onOpenInputedUrl();
  });

  // Over the whole window (bar included) when there is one.
  QWidget* area = view();
  // With a window, the mask and then the panel become overlays, so the panel sits above the mask
  // and covers the bar too. Without one, both stay in the view.
  if (platform::Window* window = platform::Window::current()) {
    window->addOverlay(mask);
    window->addOverlay(panel);
    area = window;
  }
  // Centred across the covering area: a window 375 wide gives x (375 − 300) / 2 = 37.
  panel->move((area->width() - kPagePanelWidth) / 2, kPanelTop);
  mask->show();
  panel->show();
  panel->raise();
  QPointer<APWebViewController> owner = this;
  // Escape closes the panel; the guarded owner keeps a destroyed screen from being called.
  platform::makeModal(panel, {.escape = [owner] { if (owner) owner->closeUrlInput(); }});
  // Stored last; while urlInputView_ is non-null, onOpenUrlInput does not build a second panel.
  maskView_ = mask;
  urlInputView_ = panel;
  urlInput_ = field;
  goButton_ = go;
}
