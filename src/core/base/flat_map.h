#pragma once
// A map from whole-number keys (never 0) to values in one block of memory,
// for tables of a few thousand entries filled once and read often: open
// addressing, a power of two slots, at most half of them used, an entry found
// by stepping on from the slot of its key's hash to the first empty one. A
// node-based map makes a heap block per entry and frees each again; for the
// command line's short runs that is much of the cost of such a table.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace velmora {

template <typename Key, typename Value>
class FlatMap {
  public:
    FlatMap() : FlatMap(0) {}
    // Room for `expected` entries before it grows.
    explicit FlatMap(size_t expected) : slots_(std::bit_ceil(std::max<size_t>(2 * expected, 16))) {}

    // The value of `key`; null when there is none (always for 0).
    const Value* Find(Key key) const {
        if (key == Key{}) return nullptr;
        const Slot& slot = slots_[At(key)];
        return slot.key == key ? &slot.value : nullptr;
    }
    // The value of `key` (not 0), made (value-initialised) when new, which
    // `added` tells. Valid until the next new key.
    Value& Emplace(Key key, bool* added = nullptr) {
        Slot* slot = &slots_[At(key)];
        const bool isNew = slot->key != key;
        if (isNew) {
            if (2 * (used_ + 1) > slots_.size()) {
                Grow();
                slot = &slots_[At(key)];
            }
            *slot = {key, Value{}};
            ++used_;
        }
        if (added) *added = isNew;
        return slot->value;
    }
    size_t size() const { return used_; }

  private:
    struct Slot {
        Key key{};  // 0 for an empty slot
        Value value{};
    };
    // The slot holding `key`, or the empty one where it would go.
    size_t At(Key key) const {
        const size_t mask = slots_.size() - 1;
        size_t at =
            static_cast<size_t>((static_cast<std::uint64_t>(key) * 0x9E3779B97F4A7C15ULL) >> 32) &
            mask;
        while (slots_[at].key != Key{} && slots_[at].key != key) at = (at + 1) & mask;
        return at;
    }
    void Grow() {
        std::vector<Slot> old(2 * slots_.size());
        old.swap(slots_);
        for (const Slot& s : old)
            if (s.key != Key{}) slots_[At(s.key)] = s;
    }

    std::vector<Slot> slots_;
    size_t used_ = 0;
};

}  // namespace velmora
