#pragma once
// The data check's look at the forms: every form template the game loads is matched with the form
// class that drives it (made by its key through the form factory, never started), and each child the
// form binds (Form::BoundChildren) that the template lacks is one problem, named by the template
// file, the form and the path, in the words Form::Start would refuse the form with in a run.

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace contrail {

// The templates the game loads as forms: the in-game forms, the terms window and the game-services
// screen.
std::span<const std::string_view> FormTemplatePaths();

// True when the template holds an object at `path` under its root, the way Transform::Find walks a
// built copy (placed templates are followed; the first child of a name is taken).
bool TemplateHasChild(std::string_view templatePath, std::string_view path);

// Reports each bound child missing from its form's template, one line each. Templates that cannot
// be loaded and templates no form class drives are left to the other checks.
void CheckFormBindings(const std::function<void(const std::string& line)>& report);

}  // namespace contrail
