/*
 * Translates between a bar's stored lists of ids and flags and the items to build from them. For
 * reading, LeerConfiguracion fetches the lists from the preferences, lets IsUsableList accept or
 * refuse them as a whole, and passes them to EntradasDeIds, which EntradasPorDefecto also uses for
 * the coded layout. For writing, IdsParaGuardar makes the two lists from the items and
 * GuardarConfiguracion hands them to the preferences. The two directions are tied together: what
 * the writer produces has to pass the reader's check. SetOf finds the button set for a bar name,
 * and its null result marks an unknown bar.
 */
#include "controls/ModuloFuncionesToolbar.h"

#include <QSet>
#include <algorithm>

#include "common/platform/ArrayHelpers.h"
#include "common/platform/ModFuncionesOV.h"
#include "controls/BotonesToolbarAnalisis.h"
#include "controls/BotonesToolbarDiseno.h"
#include "controls/BotonesToolbarInvitaciones.h"
#include "controls/BotonesToolbarPrincipal.h"
#include "preferences/PreferenceRanges.h"
#include "preferences/clsPreferencias.h"

namespace ModuloFuncionesToolbar {

const ToolbarButtonSet* SetOf(const QString& barName) {
    // A bar whose getter is not listed here counts as unknown everywhere, since IsBarName and the
    // lookups all go through this table.
    static constexpr const ToolbarButtonSet& (*kSets[])() = {
        &BotonesToolbarPrincipal::Set, &BotonesToolbarDiseno::Set, &BotonesToolbarAnalisis::Set,
        &BotonesToolbarInvitaciones::Set};
    for (const auto set : kSets) {
        if (barName == QLatin1String(set().barName)) {
            return &set();
        }
    }
    return nullptr;
}

namespace {

// The record of an id: the loader's own for separators and spaces, else the set's.
std::optional<BotonToolbarPreferencias> RecordOf(const ToolbarButtonSet& set, int id) {
    // The negative ids are answered here and never reach the set. The "20" of the fixed space is
    // put in the name field because MakeEntry reads the width from there.
    BotonToolbarPreferencias record;
    switch (id) {
        case kIdSeparador:
            record.Tipo = QStringLiteral("Separator");
            return record;
        case kIdEspacioFijo:
            record.Tipo = QStringLiteral("FixedSpace");
            record.Nombre = QStringLiteral("20");
            return record;
        case kIdEspacioDinamico:
            record.Tipo = QStringLiteral("DynamicSpace");
            return record;
        default:
            return set.Record(id);
    }
}

// Matches the type text exactly, including case. The two menu row types are absent on purpose of
// the table's use: EntradasDeIds deals with them before it asks for a kind.
std::optional<ToolbarEntry::Kind> ItemKind(const QString& tipo) {
    static const std::pair<const char*, ToolbarEntry::Kind> kKinds[] = {
        {"Button", ToolbarEntry::Kind::Button},
        {"ButtonWithMenu", ToolbarEntry::Kind::ButtonWithMenu},
        {"StickyButton", ToolbarEntry::Kind::StickyButton},
        {"Separator", ToolbarEntry::Kind::Separator},
        {"FixedSpace", ToolbarEntry::Kind::FixedSpace},
        {"DynamicSpace", ToolbarEntry::Kind::DynamicSpace},
    };
    for (const auto& [name, kind] : kKinds) {
        if (tipo == QLatin1String(name)) {
            return kind;
        }
    }
    return std::nullopt;
}

ToolbarEntry MakeEntry(const QString& barName, ToolbarEntry::Kind kind,
                       const BotonToolbarPreferencias& record, int id) {
    ToolbarEntry entry;
    entry.kind = kind;
    entry.id = id;
    entry.hidden = record.Oculto;
    switch (kind) {
        case ToolbarEntry::Kind::Button:
        case ToolbarEntry::Kind::ButtonWithMenu:
        case ToolbarEntry::Kind::StickyButton:
            entry.caption = ConstanteToValorString(record.Nombre, barName);
            entry.icon32 = ModFuncionesGenerales::UnificarImagenMascara(record.Imagen32);
            entry.icon16 = ModFuncionesGenerales::UnificarImagenMascara(record.Imagen16);
            // Both sizes stay in the entry whichever is chosen here, so a later mode change needs
            // no new lookup.
            entry.icon = IsMainBar(barName) ? entry.icon32 : entry.icon16;
            break;
        case ToolbarEntry::Kind::FixedSpace:
            entry.width = record.Nombre.toInt();
            break;
        case ToolbarEntry::Kind::Separator:
        case ToolbarEntry::Kind::DynamicSpace:
            break;
    }
    return entry;
}

// Whether the list is one this program wrote for the bar: every id names something (or is an id
// that the set once used), no button is listed twice, and there is one flag per id.
bool IsUsableList(const ToolbarButtonSet& set, const QList<int>& ids, const QList<bool>& flags) {
    if (ids.size() != flags.size()) {
        return false;
    }
    QSet<int> seen;
    for (const int id : ids) {
        // Separators and spaces may repeat, so they skip the duplicate check; -4 and below are
        // refused.
        if (id < 0) {
            if (id < kIdEspacioDinamico) {
                return false;
            }
            continue;
        }
        // Tested before the set's table, because a retired id has no record there and would
        // otherwise make the whole stored bar unusable. Such an id may also occur more than once.
        if (std::ranges::find(set.retiredIds, id) != set.retiredIds.end()) {
            continue;
        }
        if (!set.Record(id) || seen.contains(id)) {
            return false;
        }
        seen.insert(id);
    }
    return true;
}

}  // namespace

bool IsBarName(const QString& barName) {
    return SetOf(barName) != nullptr;
}

bool IsMainBar(const QString& barName) {
    return barName == u"principal";
}

QString ConstanteToValorString(const QString& key, const QString& barName) {
    const ToolbarButtonSet* set = SetOf(barName);
    if (set == nullptr) {
        return {};
    }
    return set->CaptionText(key).value_or(key);
}

std::optional<BotonToolbarPreferencias> ObtenerDatosBoton(const QString& barName, int id) {
    const ToolbarButtonSet* set = SetOf(barName);
    if (set == nullptr) {
        return std::nullopt;
    }
    return set->Record(id);
}

QList<ToolbarEntry> EntradasDeIds(const QString& barName, const QList<int>& ids, const QList<bool>& flags) {
    QList<ToolbarEntry> entries;
    const ToolbarButtonSet* set = SetOf(barName);
    if (set == nullptr) {
        return entries;
    }
    // The index in entries of the item that menu rows would join; -1 for none.
    qsizetype current = -1;
    for (qsizetype i = 0; i < ids.size(); ++i) {
        std::optional<BotonToolbarPreferencias> record = RecordOf(*set, ids.at(i));
        if (!record) {
            continue;
        }
        // A flag missing at this index reads as false, which is how the default layout, passed
        // with no flags at all, comes out fully visible.
        record->Oculto = flags.value(i, false);
        // Only the item made last can take menu rows. With a menu button 5, its row 6, a separator
        // -1 and a row 7, row 6 joins button 5, while row 7 finds the separator as the current
        // item and is dropped.
        const bool joinsMenu =
            current != -1 && entries.at(current).kind == ToolbarEntry::Kind::ButtonWithMenu;
        if (record->Tipo == u"ButtonMenuItem" || record->Tipo == u"ButtonMenuSeparator") {
            if (joinsMenu) {
                ToolbarEntry& button = entries[current];
                button.menuRows.append(record->Tipo == u"ButtonMenuItem"
                                           ? ConstanteToValorString(record->Nombre, barName)
                                           : QStringLiteral("-"));
                button.menuRowIds.append(ids.at(i));
            }
            continue;
        }
        const std::optional<ToolbarEntry::Kind> kind = ItemKind(record->Tipo);
        // An unknown type ends the current button's run of rows, unlike an id without a record,
        // which is skipped above and leaves current as it was.
        if (!kind) {
            current = -1;
            continue;
        }
        entries.append(MakeEntry(barName, *kind, *record, ids.at(i)));
        current = entries.size() - 1;
    }
    return entries;
}

std::optional<StoredToolbar> LeerConfiguracion(const QString& barName, const clsPreferencias& preferences) {
    const ToolbarButtonSet* set = SetOf(barName);
    if (set == nullptr) {
        ModFuncionesOV::RaiseErr(QStringLiteral("CTB1"));
    }
    // A copy, because the call for the main bar also writes to it: an empty name afterwards means
    // that nothing is stored.
    QString name = barName;
    StoredToolbar stored;
    QList<int> ids;
    QList<bool> flags;
    if (IsMainBar(barName)) {
        preferences.ConsultarValoresToolbarPrincipal(name, stored.mode, stored.hidden, ids, flags);
        // Comparing the mode with its clamped value is a range test: a mode outside the range
        // differs from the result and is refused, not corrected.
        if (name.isEmpty() || stored.mode != PreferenceRanges::kModoToolbar.Clamp(stored.mode)) {
            return std::nullopt;
        }
    } else {
        preferences.ConsultarValoresToolbarSecundario(barName, stored.mode, stored.hidden, ids, flags);
        stored.mode = 2;
    }
    if (!IsUsableList(*set, ids, flags)) {
        return std::nullopt;
    }
    stored.entries = EntradasDeIds(barName, ids, flags);
    return stored;
}

QList<ToolbarEntry> EntradasPorDefecto(const QString& barName) {
    const ToolbarButtonSet* set = SetOf(barName);
    if (set == nullptr) {
        return {};
    }
    // The coded ids go straight to the builder without the check that stored lists pass through.
    return EntradasDeIds(barName, QList<int>(set->defaultIds.begin(), set->defaultIds.end()), {});
}

void IdsParaGuardar(const QList<ToolbarItemIds>& onBar, const QList<ToolbarItemIds>& takenOff,
                    QList<int>& ids, QList<bool>& flags) {
    ids.clear();
    flags.clear();
    const auto append = [&](const ToolbarItemIds& item, bool hidden) {
        // Skips items without a tag and ids already written. IsUsableList refuses a list that
        // names a button twice, so one repeat would cost the user the whole stored layout.
        if (item.tag <= 0 || ids.contains(item.tag)) {
            return;
        }
        ids.append(item.tag);
        flags.append(hidden);
        // A button's menu rows follow it, so that the loader gives them back to it.
        for (const int row : item.menuRowIds) {
            if (!ids.contains(row)) {
                ids.append(row);
                flags.append(hidden);
            }
        }
    };
    // For example, a bar with button 5 (rows 6 and 7), a separator and button 9, with 9 and 11
    // taken off, gives the ids 5, 6, 7, -1, 9, 11, of which only 11 is flagged hidden.
    for (const ToolbarItemIds& item : onBar) {
        if (item.kind == ToolbarItemIds::Kind::Other) {
            append(item, false);
        } else {
            ids.append(item.tag);
            flags.append(false);
        }
    }
    // Runs after the bar's own items, so that an item in both lists is kept as visible.
    for (const ToolbarItemIds& item : takenOff) {
        if (item.kind == ToolbarItemIds::Kind::Other) {
            append(item, true);
        }
    }
}

void GuardarConfiguracion(const QString& barName, int mode, bool hidden, const QList<int>& ids,
                          const QList<bool>& flags, clsPreferencias& preferences) {
    // The lists are passed on unchecked; they are judged when LeerConfiguracion next reads them.
    if (IsMainBar(barName)) {
        preferences.AsignarValoresToolbarPrincipal(barName, mode, hidden, ids, flags);
    } else if (IsBarName(barName)) {
        preferences.AsignarValoresToolbarSecundario(barName, mode, hidden, ids, flags);
    }
}

}  // namespace ModuloFuncionesToolbar
