// Menu items print by their names, in failure messages and in a test's own messages.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "common/menu/MenuItem.h"

inline std::ostream& operator<<(std::ostream& os, MenuItem item) {
    const QLatin1StringView name = Nombre(item);
    return os << std::string(name.data(), static_cast<std::size_t>(name.size()));
}

inline std::ostream& operator<<(std::ostream& os, const std::optional<MenuItem>& item) {
    return item ? os << *item : os << "(no item)";
}
