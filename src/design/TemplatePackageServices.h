// TemplatePackageServices: puts the HTML template packages in the places where the rest of the
// program reaches them: the default template installer of new survey documents and the opener of
// a survey's template for the survey readers. The program and ovstool call Install at start.
#pragma once

namespace TemplatePackageServices {

void Install();

}  // namespace TemplatePackageServices
