#pragma once

#include <array>
#include <cstddef>

#include "protocol/kit/field.h"

// Compile-time edits of a field table. A variant that agrees with a shared
// layout but for a few rows says how it differs, instead of holding an
// edited copy:
//
//   constexpr auto kB2 = kit::Replaced(national::kB2Body, 3, {"应用序列号：", 17, 8});
//
// Rows are addressed by index; IndexOf finds the row of a frame offset, and
// a row that is not there fails the build.

namespace kit {

template <size_t N>
using Table = std::array<Field, N>;

template <size_t N>
constexpr Table<N> TableOf(const Field (&rows)[N])
{
    Table<N> table{};
    for (size_t i = 0; i < N; ++i)
        table[i] = rows[i];
    return table;
}

// The index of the first printed or parsed row at a frame offset.
template <size_t N>
constexpr size_t IndexOf(const Table<N>& rows, size_t offset)
{
    for (size_t i = 0; i < N; ++i) {
        if (rows[i].offset == offset && rows[i].count > 0)
            return i;
    }
    throw "no row at this offset";  // not a constant expression: the build fails
}

// Every offset moved by delta (a layout that starts later or earlier).
template <size_t N>
constexpr Table<N> Shifted(const Table<N>& rows, long delta)
{
    Table<N> table = rows;
    for (Field& field : table) {
        if (field.count > 0)
            field.offset = static_cast<size_t>(static_cast<long>(field.offset) + delta);
    }
    return table;
}

// Rows from index on moved by delta (a field inserted or removed before them).
template <size_t N>
constexpr Table<N> ShiftedFrom(const Table<N>& rows, size_t index, long delta)
{
    Table<N> table = rows;
    for (size_t i = index; i < N; ++i) {
        if (table[i].count > 0)
            table[i].offset = static_cast<size_t>(static_cast<long>(table[i].offset) + delta);
    }
    return table;
}

template <size_t N>
constexpr Table<N> Replaced(const Table<N>& rows, size_t index, const Field& row)
{
    Table<N> table = rows;
    table[index] = row;
    return table;
}

template <size_t N>
constexpr Table<N> Relabelled(const Table<N>& rows, size_t index, const char* label)
{
    Table<N> table = rows;
    table[index].label = label;
    return table;
}

// Every row relabelled, in row order (a label count that differs from the
// rows fails the build).
template <size_t N>
constexpr Table<N> Labelled(const Table<N>& rows, const char* const (&labels)[N])
{
    Table<N> table = rows;
    for (size_t i = 0; i < N; ++i)
        table[i].label = labels[i];
    return table;
}

template <size_t N>
constexpr Table<N - 1> Removed(const Table<N>& rows, size_t index)
{
    Table<N - 1> table{};
    for (size_t i = 0, j = 0; i < N; ++i) {
        if (i != index)
            table[j++] = rows[i];
    }
    return table;
}

// The first `count` rows, or the rows from `first` on.
template <size_t Count, size_t N>
constexpr Table<Count> Head(const Table<N>& rows)
{
    static_assert(Count <= N);
    Table<Count> table{};
    for (size_t i = 0; i < Count; ++i)
        table[i] = rows[i];
    return table;
}

template <size_t First, size_t N>
constexpr Table<N - First> Tail(const Table<N>& rows)
{
    static_assert(First <= N);
    Table<N - First> table{};
    for (size_t i = First; i < N; ++i)
        table[i - First] = rows[i];
    return table;
}

template <size_t N, size_t M>
constexpr Table<N + M> Inserted(const Table<N>& rows, size_t index, const Table<M>& extra)
{
    Table<N + M> table{};
    size_t j = 0;
    for (size_t i = 0; i < index && i < N; ++i)
        table[j++] = rows[i];
    for (const Field& field : extra)
        table[j++] = field;
    for (size_t i = index; i < N; ++i)
        table[j++] = rows[i];
    return table;
}

template <size_t N, size_t M>
constexpr Table<N + M> Joined(const Table<N>& first, const Table<M>& second)
{
    return Inserted(first, N, second);
}

}  // namespace kit
