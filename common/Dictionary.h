#pragma once

#include <map>
#include <stdexcept>
#include <string>

// A dictionary from keys to values: adding a key that is present fails, and
// so does reading a missing one.
template <class K, class V>
class Dictionary {
public:
    void Add(const K& key, V value)
    {
        if (!items_.emplace(key, std::move(value)).second)
            throw std::invalid_argument("An item with the same key has already been added.");
    }

    const V& operator[](const K& key) const
    {
        auto it = items_.find(key);
        if (it == items_.end())
            throw std::out_of_range("The given key was not present in the dictionary.");
        return it->second;
    }

    bool ContainsKey(const K& key) const { return items_.count(key) != 0; }
    int Count() const { return static_cast<int>(items_.size()); }

private:
    std::map<K, V> items_;
};
