// Secciones: the numbers of the survey window's three sections, which are also the pages of its
// section area and of its section-toolbar strip, in that order. Below the window so that what a
// section stands on can name a section without the window.
#pragma once

namespace Secciones {

constexpr int kDiseno = 0;
constexpr int kAnalisis = 1;
constexpr int kInvitaciones = 2;
constexpr int kCantidadSecciones = 3;

}  // namespace Secciones
