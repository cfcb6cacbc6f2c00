#include "kettrin/CategoryDialogs.h"

#include <QListWidget>

namespace kettrin {

LibraryCategoryEditing::LibraryCategoryEditing(CategoryLookups lookups) : lookups_(std::move(lookups)) {}
void LibraryCategoryEditing::BuildTree(common::CCategoryTree&) {}
void LibraryCategoryEditing::FillList(common::CCategoryTree&, QListWidget&) {}
std::int64_t LibraryCategoryEditing::ResolveLine(const QListWidget&, int) { return -1; }
bool LibraryCategoryEditing::Add(skemora::CSelectCategoryDlg&) { return false; }
bool LibraryCategoryEditing::Edit(skemora::CSelectCategoryDlg&, int) { return false; }
bool LibraryCategoryEditing::Delete(skemora::CSelectCategoryDlg&, int) { return false; }
void LibraryCategoryEditing::ToggleOpen(skemora::CSelectCategoryDlg&, common::CCategory&) {}

CCategoryEntryDlg::CCategoryEntryDlg(QWidget* parent, CategoryLookups lookups, std::string root)
    : QDialog(parent), rootName(std::move(root)), lookups_(std::move(lookups)) {}
CCategoryEntryDlg::CCategoryEntryDlg(QWidget* parent, CategoryLookups lookups, std::string root,
                                     std::string parentName, std::int32_t parent_ID, std::string own,
                                     std::int32_t own_ID)
    : QDialog(parent), rootName(std::move(root)), name(std::move(own)), parentCategory(std::move(parentName)),
      ownID(own_ID), parentID(parent_ID), lookups_(std::move(lookups)) {}
CCategoryEntryDlg::~CCategoryEntryDlg() = default;
void CCategoryEntryDlg::OnInitDialog() {}
void CCategoryEntryDlg::OnSelchangeParentList() {}
void CCategoryEntryDlg::OnDblclkParentList() {}
void CCategoryEntryDlg::accept() { QDialog::accept(); }
void CCategoryEntryDlg::showEvent(QShowEvent* event) { QDialog::showEvent(event); }

}  // namespace kettrin
