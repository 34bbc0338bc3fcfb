/*
 * Runs the about screen. On load it sets the title, builds the controls and shows a progress
 * indicator, then asks the service for code 1011. A dictionary reply is stored in dic_ and
 * replaces the three label texts, and then the layout is redone. The dial button reads its number
 * from that stored reply. The manual row pushes the help list.
 */
#include "account/AboutVLViewController.h"

#include "account/UseAgreementViewController.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "service/NetWork.h"
#include "shell/NavHeadView.h"
#include "shell/ScreenArtwork.h"
#include "util/Telephone.h"

#include <QLabel>
#include <QPointer>

// The artwork is loaded at construction, before viewDidLoad builds anything that may draw it.
AboutVLViewController::AboutVLViewController() { loadScreenArtwork(); }
AboutVLViewController::~AboutVLViewController() = default;

void AboutVLViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  navigationItem().setTitleView(new NavHeadView(QStringLiteral("关于Velko")));
  buildControls();
  showHudInView(view(), QString());
  // The callbacks hold a QPointer rather than this, so a reply that arrives after the screen is
  // gone does nothing.
  QPointer<AboutVLViewController> self = this;
  NetWork::getNetWork().startRequestWithParam(
      Json{{"businessType", "1011"}},
      [self](const Json& payload) {
        if (!self) return;
        self->hideHud();
        // A reply that is not a dictionary only hides the indicator: dic_ stays as it was and the
        // labels keep their previous texts.
        if (!payload.is_object()) return;
        self->dic_ = payload;
        self->label1_->setText(QString::fromStdString(json::stringValue(payload, "appDescribe")));
        self->label2_->setText(
            QStringLiteral("Velko公众号:%1").arg(QString::fromStdString(json::stringValue(payload, "wxCount"))));
        self->label3_->setText(QString::fromStdString(json::stringValue(payload, "serviceTel")));
        // The description's length changes label1_'s height, and every row below it depends on
        // that height, so the layout is redone.
        self->viewDidLayoutSubviews();
      },
      [self](const Json&) {
        // A failure only hides the indicator; the layout's default texts stay.
        if (self) self->hideHud();
      });
}

void AboutVLViewController::clickUse() {
  if (platform::NavigationController* nav = navigationController())
    nav->pushViewController(new UseAgreementViewController(), true);
}

void AboutVLViewController::dianhuanClick() {
  // The number comes from the last stored reply, so it is empty until a dictionary has arrived, or
  // if that reply had no serviceTel; in both cases a hint is shown instead of dialling.
  const QString number = dic_.is_object() ? QString::fromStdString(json::stringValue(dic_, "serviceTel")) : QString();
  if (number.isEmpty()) return showHint(QString::fromUtf8(kNoNumberYet));
  util::dialTelephone(number);
}
