#include "common/menu/MenuItem.h"

#include <QString>
#include <array>

namespace {

constexpr std::array<const char*, static_cast<std::size_t>(MenuItem::kCount)> kNombres = {
#define ORVENDA_MENU_ITEM_NAME(name) #name,
    ORVENDA_MENU_ITEMS(ORVENDA_MENU_ITEM_NAME)
#undef ORVENDA_MENU_ITEM_NAME
};

}  // namespace

QLatin1StringView Nombre(MenuItem item) {
    const auto index = static_cast<std::size_t>(item);
    return index < kNombres.size() ? QLatin1StringView(kNombres[index]) : QLatin1StringView();
}

std::optional<MenuItem> ItemDeNombre(QStringView name) {
    for (std::size_t i = 0; i < kNombres.size(); ++i) {
        if (name.compare(QLatin1StringView(kNombres[i]), Qt::CaseInsensitive) == 0) {
            return static_cast<MenuItem>(i);
        }
    }
    return std::nullopt;
}
