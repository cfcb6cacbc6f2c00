#pragma once
// The category lists and tree controls of the library editor's dialogs in Qt widgets: the lines
// and items the category tree makes (common/CCategory.h) shown as they are.
#include <QIcon>
#include <QString>

#include "common/CCategory.h"

class QListWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace kettrin {

// The item data role that holds a tree item's image number (common::kPartImage,
// kPlaceholderImage, kCategoryImage).
inline constexpr int kCategoryImageRole = Qt::UserRole;
// Average character widths a tab of a list line indents by.
inline constexpr int kTabIndentCharacters = 8;

// A category list box over a QListWidget. Each item's text is the whole line, tabs and marker
// included, so that the selected text is the line; the list draws each leading tab as an indent
// of kTabIndentCharacters average character widths.
class CategoryListWidget final : public common::CategoryListBox {
 public:
  // Gives the list its indenting item delegate.
  explicit CategoryListWidget(QListWidget& list);
  void ResetContent() override;
  void SetTabStops(const std::vector<int>& dialogUnits) override;
  void AddString(const std::string& line) override;
  const std::vector<int>& TabStops() const { return tabStops_; }

 private:
  QListWidget& list_;
  std::vector<int> tabStops_;
};

// The icon of an image number: a folder for a category, an empty mark for a placeholder, a
// document for a part.
QIcon CategoryImageIcon(int image);

// Empties the tree widget and gives it an item per item, each collapsed, with its text, its
// image's icon and its image number under kCategoryImageRole. Returns the widget item of the
// first top-level item, or null.
QTreeWidgetItem* FillTreeWidget(QTreeWidget& widget, const common::CategoryTreeItems& items);
// The widget item's children made again from the item's (after the parts of a category were
// inserted in place of its placeholder).
void FillTreeWidgetItem(QTreeWidgetItem& widgetItem, const common::CategoryTreeItem& item);

}  // namespace kettrin
