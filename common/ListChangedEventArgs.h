#pragma once

// What changed in an observable list: the kind and the position it happened at.
struct ListChangedEventArgs {
    static constexpr int ItemAdded = 1;
    static constexpr int ItemDeleted = 2;

    int ListChangedType = 0;
    // For an addition the new item's position; for a deletion the position
    // the item had.
    int NewIndex = -1;
    int OldIndex = -1;
};
