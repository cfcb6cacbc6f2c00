#include "MainMenus.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QVariant>

namespace zantrax::shell {

namespace {

QString Q(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

constexpr const char* kParentItemProperty = "zxWindowListParent";

void ApplyRow(QAction* action, const MenuRow& row, const MenuDispatch& dispatch) {
  if (!row.name.empty()) action->setObjectName(Q(row.name));
  if (!row.shortcut.empty() && !(row.flags & kKeyHeldEarlier))
    action->setShortcut(QKeySequence(Q(row.shortcut)));
  if (row.flags & kDisabled) action->setEnabled(false);
  if (row.flags & kHidden) action->setVisible(false);
  if (!row.handler.empty()) {
    std::string handler(row.handler);
    action->setProperty(kHandlerProperty, Q(handler));
    QObject::connect(action, &QAction::triggered, action,
                     [dispatch, handler] { dispatch(handler); });
  }
}

}  // namespace

QString WithoutFirstAmpersand(QString caption) {
  const qsizetype at = caption.indexOf('&');
  if (at >= 0) caption.remove(at, 1);
  return caption;
}

bool CaptionIs(const QAction* action, std::string_view caption) {
  return action && action->text().compare(Q(caption), Qt::CaseInsensitive) == 0;
}

QMenu* BuildKindMenu(MenuKind kind, QWidget* parent, const MenuDispatch& dispatch) {
  auto* holder = new QMenu(parent);
  holder->setObjectName(Q(MenuName(kind)));
  const std::span<const MenuRow> rows = MenuRows(kind);
  std::vector<QMenu*> open{holder};  // open[d]: where rows of depth d go
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const MenuRow& row = rows[i];
    open.resize(static_cast<std::size_t>(row.depth) + 1);
    QMenu* into = open[static_cast<std::size_t>(row.depth)];
    if (row.caption == "-") {
      into->addSeparator();
      continue;
    }
    const bool hasItems = i + 1 < rows.size() && rows[i + 1].depth > row.depth;
    if (hasItems || row.depth == 0) {
      auto* sub = new QMenu(Q(row.caption), into);
      into->addAction(sub->menuAction());
      ApplyRow(sub->menuAction(), row, dispatch);
      open.push_back(sub);
    } else {
      auto* action = new QAction(Q(row.caption), into);
      into->addAction(action);
      ApplyRow(action, row, dispatch);
    }
  }
  return holder;
}

QAction* FindMenuItem(const QList<QAction*>& top, std::string_view caption) {
  const QString wanted = Q(caption);
  for (QAction* a : top) {
    QString text = a->text();
    if (const qsizetype tab = text.indexOf('\t'); tab >= 0) text.truncate(tab);
    if (text.remove('&') == QString(wanted).remove('&')) return a;
    if (a->menu())
      if (QAction* found = FindMenuItem(a->menu()->actions(), caption)) return found;
  }
  return nullptr;
}

namespace {

void MoveFrom(QWidget* target, QWidget* source, bool keepHelp) {
  QList<QAction*> items = source->actions();
  qsizetype last = items.size() - 1;
  if (keepHelp && last >= 0 && CaptionIs(items[last], "&Help")) --last;
  for (qsizetype i = last; i >= 0; --i) {
    QAction* item = items[i];
    source->removeAction(item);
    if (item->menu()) {
      const QList<QAction*> have = target->actions();
      target->insertAction(have.isEmpty() ? nullptr : have.first(), item);
    } else {
      target->addAction(item);
    }
  }
}

QMenu* WindowsMenu(QWidget* visible) {
  const QList<QAction*> items = visible->actions();
  if (items.size() < 2 || !CaptionIs(items[items.size() - 2], "&Windows")) return nullptr;
  return items[items.size() - 2]->menu();
}

}  // namespace

void MoveMenuItems(QWidget* target, QWidget* source) { MoveFrom(target, source, true); }

void MoveAllMenuItems(QWidget* target, QWidget* source) { MoveFrom(target, source, false); }

void AddWindowMenuItems(QWidget* visible, const std::vector<WindowListEntry>& windows,
                        const std::function<void(QAction*)>& onClick) {
  QMenu* list = WindowsMenu(visible);
  if (!list) return;
  for (const WindowListEntry& window : windows) {
    QAction* item = nullptr;
    if (window.pages.empty()) {
      item = list->addAction(window.caption);
      QObject::connect(item, &QAction::triggered, item, [onClick, item] { onClick(item); });
      continue;
    }
    QMenu* sub = list->addMenu(window.caption);
    item = sub->menuAction();
    for (const QString& page : window.pages) {
      QAction* pageItem = sub->addAction(page);
      pageItem->setProperty(kParentItemProperty, QVariant::fromValue<QObject*>(item));
      QObject::connect(pageItem, &QAction::triggered, pageItem,
                       [onClick, pageItem] { onClick(pageItem); });
    }
  }
}

QAction* WindowListParent(const QAction* item) {
  return qobject_cast<QAction*>(item->property(kParentItemProperty).value<QObject*>());
}

void RemoveWindowMenuItems(QWidget* visible) {
  QMenu* list = WindowsMenu(visible);
  if (!list) return;
  const QList<QAction*> items = list->actions();
  for (qsizetype i = items.size() - 1; i >= 1; --i) {
    QAction* item = items[i];
    if (item->isSeparator() || item->text() == "-") break;
    list->removeAction(item);
    // Later: the list is rebuilt from inside a click on one of its items.
    if (QMenu* sub = item->menu())
      sub->deleteLater();  // its menu action goes with it
    else
      item->deleteLater();
  }
}

void MergeMenu(QWidget* visible, QMenu* kind, QMenu*& merged,
               const std::vector<WindowListEntry>& windows,
               const std::function<void(QAction*)>& onClick) {
  if (!visible || !kind || kind == merged) return;
  if (merged) {
    RemoveWindowMenuItems(visible);
    MoveMenuItems(merged, visible);
    MoveMenuItems(visible, kind);
  } else {
    MoveAllMenuItems(visible, kind);
  }
  AddWindowMenuItems(visible, windows, onClick);
  merged = kind;
}

QWidget* FindFormOnPage(QTabWidget* pane, const QString& caption) {
  if (!pane || pane->count() < 2) return nullptr;
  for (int i = pane->count() - 1; i >= 1; --i) {
    const QString text = pane->tabText(i);
    if (text == "Blank") continue;
    if (text.compare(caption, Qt::CaseInsensitive) != 0) continue;
    QWidget* page = pane->widget(i);
    auto first = [](QWidget* w) -> QWidget* {
      if (!w) return nullptr;
      const auto children = w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
      return children.isEmpty() ? nullptr : children.first();
    };
    return first(first(page));
  }
  return nullptr;
}

}  // namespace zantrax::shell
