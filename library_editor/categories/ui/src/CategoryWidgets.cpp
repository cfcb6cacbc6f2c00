/*
 * Shows category data in Qt widgets in two forms. A list box holds plain lines whose leading tabs
 * stand for depth, and a delegate turns those tabs into an indent at paint time without touching
 * the item text. A tree widget is filled depth first from CategoryTreeItem nodes, with the image
 * number kept beside the icon. The widgets own the items put into them, so a refill invalidates
 * pointers to the old ones.
 */
#include "kettrin/CategoryWidgets.h"

#include <QApplication>
#include <QListWidget>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTreeWidget>

namespace kettrin {

namespace {

int LeadingTabs(const QString& text) {
  int tabs = 0;
  while (tabs < text.size() && text[tabs] == '\t') ++tabs;
  return tabs;
}

// Draws a line with its leading tabs as an indent and the rest as text.
class TabIndentDelegate final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    QStyleOptionViewItem shifted(option);
    shifted.rect.setLeft(shifted.rect.left() + Indent(option, index));
    QStyledItemDelegate::paint(painter, shifted, index);
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // The base measures the text that initStyleOption has already stripped, so the indent has to
    // be added back or deep lines would be cut short.
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.rwidth() += Indent(option, index);
    return size;
  }

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    // Only the option's copy loses the tabs; the item's own text keeps them, and code that reads
    // the item still sees the depth.
    option->text = option->text.mid(LeadingTabs(option->text));
  }

 private:
  static int Indent(const QStyleOptionViewItem& option, const QModelIndex& index) {
    return LeadingTabs(index.data().toString()) * kTabIndentCharacters *
           option.fontMetrics.averageCharWidth();
  }
};

QString Q(const std::string& text) { return QString::fromStdString(text); }

void AddChildren(QTreeWidgetItem& under, const common::CategoryTreeItem& item) {
  for (const auto& child : item.children) {
    auto* widgetItem = new QTreeWidgetItem(&under, QStringList{Q(child->text)});
    widgetItem->setIcon(0, CategoryImageIcon(child->image));
    widgetItem->setData(0, kCategoryImageRole, child->image);
    AddChildren(*widgetItem, *child);
  }
}

}  // namespace

CategoryListWidget::CategoryListWidget(QListWidget& list) : list_(list) {
  // setItemDelegate takes no ownership, so the list is made the parent; the cast keeps a second
  // wrapper on the same list from adding another delegate.
  if (!dynamic_cast<TabIndentDelegate*>(list_.itemDelegate()))
    list_.setItemDelegate(new TabIndentDelegate(&list_));
}

void CategoryListWidget::ResetContent() { list_.clear(); }

void CategoryListWidget::SetTabStops(const std::vector<int>& dialogUnits) {
  tabStops_ = dialogUnits;
}

void CategoryListWidget::AddString(const std::string& line) { list_.addItem(Q(line)); }

QIcon CategoryImageIcon(int image) {
  QStyle* style = QApplication::style();
  switch (image) {
    case common::kCategoryImage:
      return style->standardIcon(QStyle::SP_DirIcon);
    case common::kPartImage:
      return style->standardIcon(QStyle::SP_FileIcon);
    default:
      return QIcon();
  }
}

QTreeWidgetItem* FillTreeWidget(QTreeWidget& widget, const common::CategoryTreeItems& items) {
  widget.clear();
  QTreeWidgetItem* first = nullptr;
  for (const auto& item : items.TopItems()) {
    auto* widgetItem = new QTreeWidgetItem(&widget, QStringList{Q(item->text)});
    widgetItem->setIcon(0, CategoryImageIcon(item->image));
    widgetItem->setData(0, kCategoryImageRole, item->image);
    AddChildren(*widgetItem, *item);
    if (!first) first = widgetItem;
  }
  widget.collapseAll();
  // Null when there are no top items.
  return first;
}

void FillTreeWidgetItem(QTreeWidgetItem& widgetItem, const common::CategoryTreeItem& item) {
  // takeChildren only detaches the items, so they must be deleted here.
  for (QTreeWidgetItem* child : widgetItem.takeChildren()) delete child;
  AddChildren(widgetItem, item);
}

}  // namespace kettrin
