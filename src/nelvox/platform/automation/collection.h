#pragma once

#include "nelvox/platform/automation/error.h"
#include "nelvox/platform/automation/text.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace nelvox {

/// An ordered list, counted from 1, whose items may have keys. Keys match without regard to case.
template <typename T>
class Collection {
public:
    Collection() = default;
    Collection(std::initializer_list<T> items) : items_(items), keys_(items.size()) {}

    [[nodiscard]] int Count() const noexcept { return static_cast<int>(items_.size()); }
    [[nodiscard]] bool empty() const noexcept { return items_.empty(); }
    [[nodiscard]] auto begin() const noexcept { return items_.begin(); }
    [[nodiscard]] auto end() const noexcept { return items_.end(); }

    void Add(T item)
    {
        items_.push_back(std::move(item));
        keys_.emplace_back();
    }

    /// Raises `DuplicateKey` if the key is taken.
    void Add(T item, std::string_view key)
    {
        if (!tryAdd(std::move(item), key))
            throw Error(ErrorCode::DuplicateKey, std::string(key));
    }

    /// A key that is taken keeps its item.
    bool tryAdd(T item, std::string_view key)
    {
        std::string folded = lowerCase(key);
        if (!offsets_.emplace(folded, items_.size()).second)
            return false;
        items_.push_back(std::move(item));
        keys_.emplace_back(std::move(folded));
        return true;
    }

    /// Raises `OutOfRange`.
    [[nodiscard]] const T& Item(int index) const { return items_[offsetOf(index)]; }

    /// Raises `InvalidArgument` if no item has the key.
    [[nodiscard]] const T& Item(std::string_view key) const
    {
        if (const T* item = find(key))
            return *item;
        throw Error(ErrorCode::InvalidArgument, std::string(key));
    }

    [[nodiscard]] const T* find(std::string_view key) const
    {
        const auto found = offsets_.find(lowerCase(key));
        return found == offsets_.end() ? nullptr : &items_[found->second];
    }

    void Remove(int index) { erase(offsetOf(index)); }

    void Remove(std::string_view key)
    {
        if (!tryRemove(key))
            throw Error(ErrorCode::InvalidArgument, std::string(key));
    }

    bool tryRemove(std::string_view key)
    {
        const auto found = offsets_.find(lowerCase(key));
        if (found == offsets_.end())
            return false;
        erase(found->second);
        return true;
    }

    template <typename Predicate>
    void removeIf(Predicate matches)
    {
        for (std::size_t offset = items_.size(); offset-- > 0;) {
            if (offset < items_.size() && matches(items_[offset]))
                erase(offset);
        }
    }

    void clear()
    {
        // As in erase(), the items go last.
        [[maybe_unused]] const std::vector<T> removed = std::exchange(items_, {});
        keys_.clear();
        offsets_.clear();
    }

private:
    [[nodiscard]] std::size_t offsetOf(int index) const
    {
        if (index < 1 || index > Count())
            throw Error(ErrorCode::OutOfRange, "item " + std::to_string(index));
        return static_cast<std::size_t>(index - 1);
    }

    void erase(std::size_t offset)
    {
        // The item is released only when the collection is whole again, since its destructor may use it.
        [[maybe_unused]] const T removed = std::move(items_[offset]);
        if (const auto& key = keys_[offset])
            offsets_.erase(*key);
        items_.erase(items_.begin() + offset);
        keys_.erase(keys_.begin() + offset);
        for (; offset < keys_.size(); ++offset) {
            if (const auto& key = keys_[offset])
                offsets_[*key] = offset;
        }
    }

    std::vector<T> items_;
    std::vector<std::optional<std::string>> keys_;
    std::unordered_map<std::string, std::size_t> offsets_;
};

} // namespace nelvox
