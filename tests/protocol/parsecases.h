#pragma once

// Parser tests: a record prefilled with a marker, a numbered frame parsed
// into it, each field checked to hold the frame offsets it came from and
// every other byte to keep the marker. The variants' tests write their cases
// in one of the three table forms below.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "tests/protocol/framebytes.h"

namespace parsecases {

using testframes::Bytes;

// What a record byte holds until a parser writes it.
inline constexpr unsigned char kUntouched = 0xEE;

template <class Record>
Record Prefilled()
{
    Record record;
    std::memset(record.bytes, kUntouched, sizeof record.bytes);
    return record;
}

// Cases with the received length of their own; a field is {record position,
// width, frame offset}.
namespace offsets {

// An offset of -1 means the field must keep its old content.
struct Field {
    size_t position;
    size_t count;
    int frameOffset;
};

template <class Record>
void ExpectFields(const Record& record, const std::vector<Field>& fields, const std::string& name)
{
    for (const Field& f : fields) {
        for (size_t i = 0; i < f.count; ++i) {
            const int expected = f.frameOffset < 0 ? kUntouched : (f.frameOffset + static_cast<int>(i)) & 0xFF;
            EXPECT_EQ(record.bytes[f.position + i], expected) << name << ", position " << f.position + i;
        }
    }
}

template <class Record>
struct Case {
    const char* name;
    Bytes frame;
    int length;  // received length
    int expected;
    std::vector<Field> fields;
};

template <class Record>
void RunCases(int (*parse)(Record*, const unsigned char*, int), const std::vector<Case<Record>>& cases)
{
    for (const auto& c : cases) {
        auto record = Prefilled<Record>();
        EXPECT_EQ(parse(&record, c.frame.data(), c.length), c.expected) << c.name;
        ExpectFields(record, c.fields, c.name);
    }
}

}  // namespace offsets

// Cases that receive their whole frame, with named fields and the record
// ranges that must stay as they were.
namespace named {

// A field that a numbered frame fills: record[position + i] holds the frame
// offset it came from.
struct Field {
    const char* name;
    size_t position;
    size_t count;
    int frameOffset;
};

// The record positions a case expects to stay as they were.
struct Range {
    size_t first;
    size_t last;
};

struct Case {
    const char* name;
    Bytes frame;
    int expected;
    std::vector<Field> fields;
    std::vector<Range> untouched;
};

template <class Record>
void RunCases(const std::vector<Case>& cases, int (*parse)(Record*, const unsigned char*, int))
{
    for (const Case& c : cases) {
        auto record = Prefilled<Record>();
        EXPECT_EQ(parse(&record, c.frame.data(), static_cast<int>(c.frame.size())), c.expected) << c.name;
        for (const Field& f : c.fields) {
            for (size_t i = 0; i < f.count; ++i)
                EXPECT_EQ(record.bytes[f.position + i], (f.frameOffset + static_cast<int>(i)) & 0xFF)
                    << c.name << ": " << f.name << " byte " << i;
        }
        for (const Range& r : c.untouched) {
            for (size_t p = r.first; p <= r.last; ++p)
                EXPECT_EQ(record.bytes[p], kUntouched) << c.name << ": position " << p;
        }
    }
}

}  // namespace named

// Parsers of different records in one table: each wrapped to give the
// length it returns and a copy of the record it filled.
namespace results {

// count bytes of the frame from frameOffset land at record position.
struct Field {
    size_t position;
    int frameOffset;
    size_t count;
};

struct ParseResult {
    int length;
    Bytes record;
};

template <class Record>
std::function<ParseResult(const Bytes&)> Parser(int (*parse)(Record*, const unsigned char*, int))
{
    return [parse](const Bytes& frame) {
        auto record = Prefilled<Record>();
        const int length = parse(&record, frame.data(), static_cast<int>(frame.size()));
        return ParseResult{length, Bytes(record.bytes, record.bytes + sizeof record.bytes)};
    };
}

}  // namespace results

}  // namespace parsecases
