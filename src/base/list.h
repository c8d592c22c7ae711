#pragma once
// The one container for numbered items. Valid indexes run from 0 to Count():
// entry 0 exists and is spare for lists numbered from 1, and is used by the
// few arrays that the model numbers from 0. Out-of-range access throws.

#include <cstddef>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

template <class T>
class List {
public:
    List() : items_(1) {}
    explicit List(int count) : items_(Checked_Size(count)) {}

    int Count() const { return static_cast<int>(items_.size()) - 1; }
    bool Empty() const { return Count() == 0; }

    /// Keeps entries up to the new count; new entries take their default value.
    void Resize(int count) { items_.resize(Checked_Size(count)); }
    /// Drops every entry and sizes the list to entries 0 to count, all default.
    void Reset(int count = 0) {
        items_.assign(Checked_Size(count), T{});
    }
    void Clear() { Reset(0); }

    /// Appends an entry and returns its number.
    int Add(const T& item) {
        items_.push_back(item);
        return Count();
    }
    void Remove(int index) {
        Check(index);
        if (index == 0) throw std::out_of_range("List: entry 0 cannot be removed");
        items_.erase(items_.begin() + index);
    }
    void Insert(int index, const T& item) {
        if (index < 1 || index > Count() + 1) throw std::out_of_range(Message(index));
        items_.insert(items_.begin() + index, item);
    }

    T& operator[](int index) { Check(index); return items_[static_cast<std::size_t>(index)]; }
    const T& operator[](int index) const { Check(index); return items_[static_cast<std::size_t>(index)]; }
    T& operator()(int index) { return (*this)[index]; }
    const T& operator()(int index) const { return (*this)[index]; }

    bool Valid(int index) const { return index >= 0 && index <= Count(); }

    /// Entries 0 to Count(), for inner loops that index unchecked.
    std::span<T> All() { return {items_.data(), items_.size()}; }
    std::span<const T> All() const { return {items_.data(), items_.size()}; }

    // Range-for runs over the numbered entries 1 to Count().
    auto begin() { return items_.begin() + 1; }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin() + 1; }
    auto end() const { return items_.end(); }

    bool operator==(const List& other) const = default;

private:
    static std::size_t Checked_Size(int count) {
        if (count < 0) throw std::length_error("List: negative count " + std::to_string(count));
        return static_cast<std::size_t>(count) + 1;
    }
    void Check(int index) const {
        if (index < 0 || index > Count()) throw std::out_of_range(Message(index));
    }
    std::string Message(int index) const {
        return "List: index " + std::to_string(index) + " outside 0.." + std::to_string(Count());
    }

    std::vector<T> items_;
};
