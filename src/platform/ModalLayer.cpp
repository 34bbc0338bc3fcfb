#include "platform/ModalLayer.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QShortcut>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <vector>

namespace platform {

namespace {

struct PopupLayer {
  QPointer<QWidget> widget;
  // For comparisons only, also while the layer is being deleted.
  const QWidget* raw = nullptr;
  ModalKeys keys;
  // The focus to give back when the layer hides.
  QPointer<QWidget> returnFocusTo = {};
  // Its field that last had the focus: text typed while the focus rests on
  // the layer itself goes there.
  QPointer<QWidget> field = {};
  QPointer<QWidget> window = {};
  bool holding = false;
};

// w is the layer or lies inside it; the layer itself is only compared (it
// may be in its destructor).
bool within(const QWidget* w, const QWidget* layer) {
  if (!layer) return false;
  for (; w; w = w->parentWidget())
    if (w == layer) return true;
  return false;
}

// True when a is drawn above b (siblings later in their parent's list are on
// top; a widget is above its ancestors).
bool drawnAbove(const QWidget* a, const QWidget* b) {
  if (b->isAncestorOf(a)) return true;
  if (a->isAncestorOf(b)) return false;
  for (const QWidget* x = a; x; x = x->parentWidget()) {
    const QWidget* parent = x->parentWidget();
    if (!parent) break;
    for (const QWidget* y = b; y; y = y->parentWidget()) {
      if (y->parentWidget() != parent) continue;
      const QObjectList& order = parent->children();
      return order.indexOf(const_cast<QWidget*>(x)) > order.indexOf(const_cast<QWidget*>(y));
    }
  }
  return false;
}

bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// A place to type in that takes text now.
bool takesText(const QWidget* w) {
  if (!w || !w->isVisible() || !w->isEnabled() || w->focusPolicy() == Qt::NoFocus) return false;
  if (auto* line = qobject_cast<const QLineEdit*>(w)) return !line->isReadOnly();
  if (auto* text = qobject_cast<const QTextEdit*>(w)) return !text->isReadOnly();
  if (auto* plain = qobject_cast<const QPlainTextEdit*>(w)) return !plain->isReadOnly();
  return false;
}

// Text a person types, as against a control key or a shortcut.
bool isTyping(const QKeyEvent* key) {
  const QString text = key->text();
  return !text.isEmpty() && text.front().isPrint() &&
         !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

// Hands a key event on to `to`, as if it had been sent there.
void passOn(QWidget* to, const QEvent* event) {
  std::unique_ptr<QEvent> copy(event->clone());
  QCoreApplication::sendEvent(to, copy.get());
}

// Every pop-up made modal, and the filter that keeps keys away from what lies
// under the topmost one.
//
// Giving the focus and passing keys on run other code (focus and key
// handlers, a pop-up's own keys), which may make or end pop-ups and so move
// or free the storage of `list_`: no PopupLayer pointer or reference is kept
// across such a call; the layer is looked up again by its widget.
class Layers final : public QObject {
 public:
  static Layers& instance() {
    static Layers* layers = [] {
      auto* l = new Layers();
      qApp->installEventFilter(l);
      connect(qApp, &QApplication::focusChanged, l, [l] { l->settleSoon(); });
      return l;
    }();
    return *layers;
  }

  void add(QWidget* widget, ModalKeys keys) {
    if (!widget) return;
    if (PopupLayer* known = find(widget)) {
      known->keys = std::move(keys);
    } else {
      list_.push_back(PopupLayer{.widget = widget, .raw = widget, .keys = std::move(keys)});
      connect(widget, &QObject::destroyed, this, [this, widget] { forget(widget, true); });
    }
    if (!widget->isVisible()) return;
    PopupLayer* layer = find(widget);
    const bool held = layer->holding;
    hold(*layer);  // `layer` may point into freed storage from here on
    if (!held && holding(widget)) changed();
  }

  void end(QWidget* widget) { forget(widget, false); }

  bool showsWithin(const QWidget* area, const QWidget* except) const {
    return std::any_of(list_.begin(), list_.end(), [area, except](const PopupLayer& l) {
      return l.widget && l.raw != except && l.widget->isVisible() && within(l.widget, area);
    });
  }

  void watch(QObject* context, std::function<void()> changed) {
    watchers_.push_back(Watcher{context, std::move(changed)});
  }

  QWidget* top(const QWidget* any) const {
    if (!any) return nullptr;
    const QWidget* window = any->window();
    QWidget* best = nullptr;
    for (const PopupLayer& l : list_) {
      QWidget* w = l.widget;
      if (!l.holding || !w || !w->isVisible() || w->window() != window) continue;
      if (!best || drawnAbove(w, best)) best = w;
    }
    return best;
  }

 protected:
  // The filter sees the events of every object in the program, Qt WebEngine's
  // own among them (a page's delegate item takes the focus and keys). That
  // library is built without C++ type information, which the sanitizer
  // build's check of an object's type on a member call cannot read: it stops
  // the program over a sound object ("invalid vptr"). That one check is left
  // out here; Qt itself (isWidgetType, qobject_cast) says what an object is
  // before it is used as one.
  __attribute__((no_sanitize("vptr"))) bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Show:
      case QEvent::Hide:
        if (watched->isWidgetType()) shownOrHidden(static_cast<QWidget*>(watched), event->type() == QEvent::Show);
        return false;
      case QEvent::FocusIn:
        return watched->isWidgetType() && focusArrived(static_cast<QWidget*>(watched), static_cast<QFocusEvent*>(event));
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::ShortcutOverride:
      case QEvent::InputMethod:
        return watched->isWidgetType() && keyHeld(static_cast<QWidget*>(watched), event);
      case QEvent::Shortcut:
        if (auto* shortcut = qobject_cast<QShortcut*>(watched)) {
          auto* owner = qobject_cast<QWidget*>(shortcut->parent());
          QWidget* layer = top(owner);
          return layer && !within(owner, layer);
        }
        return false;
      default:
        return false;
    }
  }

 private:
  PopupLayer* find(const QWidget* widget) {
    auto it = std::find_if(list_.begin(), list_.end(), [widget](const PopupLayer& l) { return l.raw == widget; });
    return it == list_.end() ? nullptr : &*it;
  }

  bool holding(const QWidget* widget) {
    const PopupLayer* l = find(widget);
    return l && l->holding;
  }

  void shownOrHidden(QWidget* widget, bool shown) {
    PopupLayer* layer = find(widget);
    if (!layer) return;
    const bool held = layer->holding;
    if (shown && widget->isVisible() && !held) hold(*layer);
    else if (!shown && held) release(*layer);
    // `layer` may point into freed storage now: asked again.
    if (held != holding(widget)) changed();
  }

  // A layer ended or deleted while it showed gives the focus back as if it
  // had hidden.
  void forget(const QWidget* widget, bool dying) {
    auto it = std::find_if(list_.begin(), list_.end(), [widget](const PopupLayer& l) { return l.raw == widget; });
    if (it == list_.end()) return;
    PopupLayer gone = std::move(*it);
    list_.erase(it);
    if (gone.holding) {
      release(gone, dying);
      changed();
    }
  }

  // Tells the watchers; one may show or hide a pop-up, or add a watcher.
  void changed() {
    watchers_.erase(std::remove_if(watchers_.begin(), watchers_.end(), [](const Watcher& w) { return !w.context; }),
                    watchers_.end());
    const std::vector<Watcher> now = watchers_;
    for (const Watcher& w : now)
      if (w.context) w.changed();
  }

  // Gives the focus last: nothing of `layer` is used after.
  void hold(PopupLayer& layer) {
    QWidget* w = layer.widget;
    layer.holding = true;
    layer.window = w->window();
    QWidget* focused = w->window()->focusWidget();
    if (within(focused, w)) return;
    layer.returnFocusTo = focused;
    // A pop-up shown under one that shows already waits for the keyboard
    // until that one goes.
    if (top(w) == w) w->setFocus(Qt::PopupFocusReason);
  }

  // Gives the focus back last: nothing of `layer` is used after.
  void release(PopupLayer& layer, bool dying = false) {
    layer.holding = false;
    const QWidget* w = layer.raw;
    QPointer<QWidget> back = layer.returnFocusTo;
    layer.returnFocusTo = nullptr;
    if (within(back, w)) back = nullptr;
    // Pop-ups shown over this one, closing after it, give the focus back to
    // where this one would have.
    for (PopupLayer& other : list_)
      if (&other != &layer && other.holding && within(other.returnFocusTo, w)) other.returnFocusTo = back;
    QPointer<QWidget> window = layer.window;
    if (!window) return;
    // A pop-up deleted with the screen under it: the focus is given on the
    // next turn, when what is being deleted has gone, never to a widget in
    // the middle of its destructor.
    if (dying) {
      QTimer::singleShot(0, this, [this, window, back] {
        if (window) giveFocusBack(window, back, nullptr);
      });
      return;
    }
    giveFocusBack(window, back, w);
  }

  void giveFocusBack(QWidget* window, QWidget* back, const QWidget* closed) {
    QWidget* focused = window->focusWidget();
    const bool backShows = back && back->isVisible() && back->isEnabled();
    if (QWidget* next = top(window)) {
      // The pop-up below hears the keys again: its field that had the focus
      // gets it back, unless another of its fields took it meanwhile.
      if (focused && focused != next && within(focused, next) && focused->isVisible()) return;
      (backShows && within(back, next) ? back : next)->setFocus(Qt::PopupFocusReason);
      return;
    }
    // The focus moved on by itself (the pop-up's choice opened a screen that
    // took it): leave it there.
    if (focused && focused != window && !within(focused, closed) && focused->isVisible()) return;
    if (backShows) back->setFocus(Qt::PopupFocusReason);
  }

  // Focus lost while a pop-up shows (its field let go of it, or the window
  // took it when it became active) or gone under it comes back into the
  // topmost pop-up, on the next turn: what lost it may be in the middle of
  // its destructor.
  void settleSoon() {
    if (settling_ || std::none_of(list_.begin(), list_.end(), [](const PopupLayer& l) { return l.holding; })) return;
    settling_ = true;
    QTimer::singleShot(0, this, [this] {
      settling_ = false;
      std::vector<QPointer<QWidget>> windows;
      for (const PopupLayer& l : list_)
        if (l.holding && l.window && std::find(windows.begin(), windows.end(), l.window) == windows.end())
          windows.push_back(l.window);
      for (const QPointer<QWidget>& window : windows) {
        QWidget* layer = window ? top(window) : nullptr;
        if (!layer) continue;
        QWidget* focused = window->focusWidget();
        if (!focused || focused == window || !focused->isVisible() || !within(focused, layer))
          layer->setFocus(Qt::PopupFocusReason);
      }
    });
  }

  // Focus given to a widget under the topmost pop-up (by code that does not
  // know of it) comes back to the pop-up at once, and the widget hears
  // nothing of it; it gets the focus when the pop-up goes. True when the
  // widget did not keep the focus.
  bool focusArrived(QWidget* widget, const QFocusEvent* event) {
    if (list_.empty() || event->reason() == Qt::ActiveWindowFocusReason) return false;
    QWidget* layer = top(widget);
    if (!layer) return false;
    if (within(widget, layer)) {
      if (takesText(widget))
        if (PopupLayer* l = find(layer)) l->field = widget;
      return false;
    }
    if (widget != widget->window())
      if (PopupLayer* l = find(layer)) l->returnFocusTo = widget;
    layer->setFocus(Qt::PopupFocusReason);
    return !widget->hasFocus();
  }

  // The field of `layer` that typed text goes to: the one typed in last,
  // else the first that Tab reaches.
  QWidget* fieldOf(QWidget* layer) {
    const PopupLayer* l = find(layer);
    if (l && takesText(l->field) && within(l->field, layer)) return l->field;
    for (QWidget* w = layer->nextInFocusChain(); w && w != layer; w = w->nextInFocusChain())
      if (layer->isAncestorOf(w) && takesText(w)) return w;
    return nullptr;
  }

  // True when the key event must not reach `widget`.
  bool keyHeld(QWidget* widget, QEvent* event) {
    if (list_.empty()) return false;
    QWidget* layer = top(widget);
    if (!layer) return false;
    const bool inside = within(widget, layer);
    if (inside && widget != layer) return false;  // a field of the pop-up hears it first
    QWidget* window = widget->window();
    QWidget* focused = window->focusWidget();
    // Nothing has the focus (a field of the pop-up let go of it) or the
    // window itself has it: the window hears the keys, and they are the
    // pop-up's, which takes the focus back.
    if (widget == window && (!focused || focused == window)) {
      if (event->type() == QEvent::KeyPress) {
        layer->setFocus(Qt::PopupFocusReason);
        if (window->focusWidget() == layer) passOn(layer, event);
      }
      return true;
    }
    if (event->type() != QEvent::KeyPress) return !inside;
    // Return and Escape act on the pop-up when they reach it, or when they
    // were sent straight to a widget under it; an ancestor of the pop-up hears
    // only what the pop-up passed on.
    const bool sentHere = inside || widget == widget->window()->focusWidget() || !widget->isAncestorOf(layer);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool noModifiers = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    PopupLayer* l = find(layer);
    if (sentHere && noModifiers && l && !key->isAutoRepeat()) {
      std::function<void()> action =
          key->key() == Qt::Key_Escape ? l->keys.escape : (isEnter(key->key()) ? l->keys.enter : nullptr);
      if (action) {
        action();
        return true;
      }
    }
    // Text typed while the focus rests on the pop-up itself goes into its
    // field, as the member begins typing there again.
    if (inside && focused == layer && isTyping(key))
      if (QWidget* field = fieldOf(layer)) {
        field->setFocus(Qt::OtherFocusReason);
        if (window->focusWidget() == field) passOn(field, event);
        return true;
      }
    return !inside;
  }

  struct Watcher {
    QPointer<QObject> context;
    std::function<void()> changed;
  };

  std::vector<PopupLayer> list_;
  std::vector<Watcher> watchers_;
  bool settling_ = false;
};

}  // namespace

void makeModal(QWidget* layer, ModalKeys keys) { Layers::instance().add(layer, std::move(keys)); }

void endModal(QWidget* layer) { Layers::instance().end(layer); }

QWidget* topModalLayer(const QWidget* widget) { return Layers::instance().top(widget); }

bool modalLayerShowsWithin(const QWidget* area, const QWidget* except) {
  return Layers::instance().showsWithin(area, except);
}

void watchModalLayers(QObject* context, std::function<void()> changed) {
  Layers::instance().watch(context, std::move(changed));
}

}  // namespace platform
