#pragma once
// The one container for numbered items. Valid indexes run from 0 to Count():
// entry 0 exists and is spare for lists numbered from 1, and is used by the
// few arrays that the model numbers from 0. Out-of-range access throws.

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

/// A vector whose first N entries live inside it, so that a short list in an
/// array of records lies beside the rest of its record; longer ones go to the heap.
template <class T, std::size_t N> class Inline_Vector {
public:
    Inline_Vector() = default;
    explicit Inline_Vector(std::size_t count) { resize(count); }

    std::size_t size() const { return size_; }
    T* data() { return size_ <= N ? inline_.data() : heap_.data(); }
    const T* data() const { return size_ <= N ? inline_.data() : heap_.data(); }
    T* begin() { return data(); }
    T* end() { return data() + size_; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + size_; }
    T& operator[](std::size_t i) { return data()[i]; }
    const T& operator[](std::size_t i) const { return data()[i]; }

    void resize(std::size_t count) {
        if (count <= N) {
            if (size_ > N) std::copy_n(heap_.begin(), count, inline_.begin());
            else if (count > size_) std::fill(inline_.begin() + size_, inline_.begin() + count, T{});
            heap_.clear();
        } else {
            if (size_ <= N) heap_.assign(inline_.begin(), inline_.begin() + size_);
            heap_.resize(count);
        }
        size_ = count;
    }
    void assign(std::size_t count, const T& value) {
        T kept = value;
        resize(0);
        resize(count);
        std::fill(begin(), end(), kept);
    }
    void push_back(const T& value) {
        T kept = value;
        resize(size_ + 1);
        data()[size_ - 1] = kept;
    }
    T* insert(T* at, const T& value) {
        std::size_t index = static_cast<std::size_t>(at - begin());
        T kept = value;
        resize(size_ + 1);
        std::move_backward(begin() + index, end() - 1, end());
        data()[index] = kept;
        return begin() + index;
    }
    T* erase(T* at) {
        std::size_t index = static_cast<std::size_t>(at - begin());
        std::move(begin() + index + 1, end(), begin() + index);
        resize(size_ - 1);
        return begin() + index;
    }

    bool operator==(const Inline_Vector& other) const {
        return size_ == other.size_ && std::equal(begin(), end(), other.begin());
    }

private:
    std::size_t size_ = 0;  // first, to share its cache line with the first entries
    std::array<T, N> inline_{};
    std::vector<T> heap_;
};

template <class T, class Items = std::vector<T>>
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

    Items items_;
};
