// Walks a singly linked list of records that give their successor by
// `next()` (units, bases): `for (unit& u : units)`.
#pragma once

#include <cstddef>
#include <iterator>

template <typename T>
class linked_iterator {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = T*;
    using reference = T&;
    explicit linked_iterator(T* record = nullptr) : record_(record) {}
    T& operator*() const { return *record_; }
    T* operator->() const { return record_; }
    linked_iterator& operator++() {
        record_ = record_->next();
        return *this;
    }
    linked_iterator operator++(int) {
        linked_iterator old = *this;
        record_ = record_->next();
        return old;
    }
    friend bool operator==(const linked_iterator&, const linked_iterator&) = default;

private:
    T* record_;
};
