#pragma once
// The open circuit projects, one of them active, and the questions that span projects:
// look-ups by title, unique titles, and the workspace form's tree. The workspace does not
// delete its projects: the application does (a project leaves the list from its own
// destructor).
#include <string_view>

#include "zantrax/core/document.h"
#include "zantrax/core/objdef.h"

namespace zantrax {

class CCircuitProject;
class CCktDoc;
class ProjectGraphDoc;

class CCircuitWorkspace : public CDocument {
 public:
  // Titled "Workspace", no projects.
  CCircuitWorkspace();
  // Closes every project through the application.
  ~CCircuitWorkspace() override;

  void SaveAs() override {}
  virtual bool IsWorkspace() const { return true; }

  void AddProject(CCircuitProject* project, bool withoutTree);
  void RemoveProject(CCircuitProject* project);
  bool HasProject(const CCircuitProject* project) const;
  CCircuitProject* GetActiveProject() const;
  void SetActiveProject(CCircuitProject* project, bool showOthers);
  void CloseAllProjects();
  int GetProjectCount() const { return m_projects.Count(); }
  CCircuitProject* GetProject(int index) const { return m_projects.Get(index); }

  CCircuitProject* FindProjectByTitle(std::string_view title) const;
  CCircuitProject* FindProjectByTitleExcept(std::string_view title,
                                            const CCircuitProject* excluded) const;
  CCktDoc* FindSchematicExcept(std::string_view title, const CCktDoc* excluded) const;
  CCktDoc* FindSchematicByTitleOrFile(std::string_view title) const;
  CCktDoc* FindSchematicByPath(std::string_view path) const;
  ProjectGraphDoc* FindGraphDoc(std::string_view title) const;
  ProjectGraphDoc* FindGraphDocExcept(std::string_view title,
                                      const ProjectGraphDoc* excluded) const;
  // The project whose netlist document's title matches.
  CCircuitProject* FindNetlistProject(std::string_view name) const;

  // Unique titles: the base, else base_1, base_2, ...
  void SetUniqueProjectTitle(CString& title, CCircuitProject* project);
  CString MakeUniqueProjectTitle(CString& title, const CCircuitProject* project) const;
  CString MakeNewProjectTitle(std::string_view title) const;
  CString MakeUniqueGraphName(std::string_view title, const ProjectGraphDoc* graph) const;
  CString MakeUniqueSchematicName(std::string_view title, const CCktDoc* document) const;
  CString MakeNewSchematicTitle(std::string_view title) const;
  CString MakeUniqueNetlistName(std::string_view title) const;

  void RemoveGraphDoc(ProjectGraphDoc* graph);
  int CountOtherSchematicForms(const CWindow* form) const;

  void RefreshTree();
  void AddProjectToTree(CCircuitProject* project);
  void RefreshTreeStates();

  CTypedPtrArray<CCircuitProject> m_projects;  // not owned
  CCircuitProject* m_activeProject = nullptr;
};

}  // namespace zantrax
