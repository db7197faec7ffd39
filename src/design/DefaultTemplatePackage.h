// DefaultTemplatePackage: the default HTML template package in the user's templates folder,
// made sure of at start-up (AppStartup) and again by the template code before it uses the folder.
#pragma once

#include <QString>

namespace DefaultTemplatePackage {

// Makes sure that the user's templates folder exists and holds the default package, writing the
// package (whole, or not at all) from the program's English text when its localised file name is
// "Default.pht" and from the Spanish one otherwise. An existing file is left as it is, whatever it
// holds. Returns the empty text, or why the folder or the package could not be made: among the
// reasons an empty text, or one that does not decode to a package file. Where the program's own
// rule keeps it out of the folder (a folder on the way from the root that others may change,
// FilePlacer::FolderRefusal, whose words are the reason), nothing is made and *refused (when
// given) is set.
QString VerificarExistenciaTemplatesHTML(bool* refused = nullptr);

QString kImposibleAbrirArchivoTemplate();

}  // namespace DefaultTemplatePackage
