/*
 * Checks the functions that derive one field table from another. Each returns a new array, whose
 * size differs from the base when rows are removed, inserted or joined. Describe flattens labels,
 * offsets and counts into one string, so a single comparison covers the row order as well.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "protocol/kit/tableedit.h"

namespace {

using kit::Field;
using kit::Print;

constexpr auto kBase = std::to_array<Field>({
    {"heading\n", 0, 0, Print::Heading},
    {"a:", 4, 4, Print::Bytes, 1},
    {"b:", 8, 1, Print::Byte, 5},
    {"c:", 9, 2, Print::Bytes},
});

// Offsets and labels of a table, for comparison.
template <size_t N>
std::string Describe(const kit::Table<N>& rows)
{
    std::string text;
    for (const Field& row : rows)
        text += std::string(row.label ? row.label : "-") + std::to_string(row.offset) + "/" +
                std::to_string(row.count) + " ";
    return text;
}

TEST(TableEdit, EditsMakeNewTablesAndLeaveTheBaseAsItIs)
{
    // Headings keep their place: they print no bytes.
    EXPECT_EQ(Describe(kit::Shifted(kBase, -1)), "heading\n0/0 a:3/4 b:7/1 c:8/2 ");
    // The shift starts at row 2, not at offset 2: a stays at 4, while b and c move from 8 and 9 to
    // 10 and 11.
    EXPECT_EQ(Describe(kit::ShiftedFrom(kBase, 2, 2)), "heading\n0/0 a:4/4 b:10/1 c:11/2 ");
    EXPECT_EQ(Describe(kit::Replaced(kBase, 3, {"d:", 9, 3})), "heading\n0/0 a:4/4 b:8/1 d:9/3 ");
    EXPECT_EQ(Describe(kit::Relabelled(kBase, 1, "A:")), "heading\n0/0 A:4/4 b:8/1 c:9/2 ");
    EXPECT_EQ(Describe(kit::Removed(kBase, 2)), "heading\n0/0 a:4/4 c:9/2 ");
    EXPECT_EQ(Describe(kit::Inserted(kBase, 1, std::to_array<Field>({{"x:", 2, 2}}))),
              "heading\n0/0 x:2/2 a:4/4 b:8/1 c:9/2 ");
    // Tail<3> starts at row 3 rather than taking three rows, so b is the row left out.
    EXPECT_EQ(Describe(kit::Joined(kit::Head<2>(kBase), kit::Tail<3>(kBase))), "heading\n0/0 a:4/4 c:9/2 ");
    EXPECT_EQ(Describe(kBase), "heading\n0/0 a:4/4 b:8/1 c:9/2 ");
    // Record positions and print forms ride along with their rows.
    EXPECT_EQ(kit::Shifted(kBase, 1)[2].record, 5);
    // Looks a row up by its offset, at compile time, so a mismatch stops the build.
    static_assert(kit::IndexOf(kBase, 8) == 2);
}

}  // namespace
