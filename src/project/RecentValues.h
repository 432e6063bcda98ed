// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <utility>

namespace pellorin {

// The values last worked out for a few keys, the latest used first: an undo
// or a redo a few steps away asks for one of them again. Values are shared,
// so that one taken out stays valid while others come and go.
template <typename Key, typename Value, std::size_t Size> class RecentValues {
public:
    using Kept = std::shared_ptr<const Value>;

    // The value kept for key, else the one make() gives, which then takes
    // the place of the one used longest ago.
    template <typename Make> Kept get(const Key& key, Make make) {
        auto hit = std::find_if(slots_.begin(), slots_.end(),
                                [&](const Slot& s) { return s.value && s.key == key; });
        if (hit == slots_.end()) {
            hit = slots_.end() - 1;
            *hit = Slot{key, std::make_shared<const Value>(make())};
        }
        std::rotate(slots_.begin(), hit, hit + 1);
        return slots_.front().value;
    }

    void clear() { slots_ = {}; }

private:
    struct Slot {
        Key key{};
        Kept value;
    };
    std::array<Slot, Size> slots_;
};

} // namespace pellorin
