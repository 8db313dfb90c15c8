/*
 * Checks the frame builders, the B2 parser, the engine steps and the log decoders that
 * CFuJianCommon provides, mostly on frames with one start byte. Builders write a body without
 * start bytes or BCC into a buffer and report its length, and steps reach the C1 builder through
 * g_regionProtocol or take exception builders as arguments. Much of the state is global: trade
 * parameters, parsed records and the working fields of the frames. Tests therefore set the globals
 * they depend on first, and read back from the fixture's sent list what a step put on the link.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "protocol/fujian/fujiancommon.h"
#include "tests/protocol/framebytes.h"
#include "tests/protocol/fujian/fujianfixture.h"

namespace {

using testframes::Bytes;
using testframes::Decode;
using testframes::Hex;
using testframes::NumberedOneStart;

// Adds an output buffer and its length to the fixture, so that builder tests can compare a whole
// body at once.
class FuJianCommon : public fujiantest::FuJianTest {
protected:
    // Valid only after a builder has set length; with the initial -1 the range would end before it
    // begins.
    Bytes Body() const { return Bytes(out, out + length); }

    unsigned char out[1024] = {};
    // No builder can report -1 as a real length, so a builder that forgets to set it does not pass
    // for one that wrote an empty body.
    int length = -1;
};

TEST_F(FuJianCommon, SharedFramesAreShortForms)
{
    const Bytes obu = Hex("0a 0b 0c 0d");
    std::memcpy(g_byC1Fields, obu.data(), 4);
    std::memcpy(g_byC2Fields, obu.data(), 4);
    g_byC2Fields[4] = 0x77;  // no stop type goes out
    struct Case {
        const char* name;
        // The antenna builders fit this signature directly. The others need an extra argument, so
        // lambdas without captures, which convert to a function pointer, supply the globals.
        void (*build)(unsigned char* out, int* length);
        Bytes body;
    };
    const Case cases[] = {
        {"C0 without trade mode or tail",
         [](unsigned char* o, int* n) { CFuJianCommon::BuildC0(&g_tradeParams, o, n); },
         Hex("c0 65e6c4d9 20240305070800 04 05 1f 01")},
        {"C1 without division factor", [](unsigned char* o, int* n) { CFuJianCommon::BuildC1(g_byC1Fields, o, n); },
         Hex("c1 0a0b0c0d")},
        {"C2 without stop type", [](unsigned char* o, int* n) { CFuJianCommon::BuildC2(g_byC2Fields, o, n); },
         Hex("c2 0a0b0c0d")},
        {"antenna on", CFuJianCommon::BuildAntennaOn, Hex("4c 01")},
        {"antenna off", CFuJianCommon::BuildAntennaOff, Hex("4c 00")},
    };
    for (const Case& c : cases) {
        c.build(out, &length);
        EXPECT_EQ(Body(), c.body) << c.name;
    }
    // The seconds sent are kept as the parameters' Unix time; the C1 fields
    // past the OBUID are not touched.
    EXPECT_EQ(Bytes(g_tradeParams.unixTime, g_tradeParams.unixTime + 4), Hex("65 e6 c4 d9"));
    // BuildC1 was given the whole field block but sends just the first four bytes; the eight
    // behind them must still be zero.
    EXPECT_EQ(Bytes(g_byC1Fields + 4, g_byC1Fields + 12), Bytes(8, 0x00));
}

TEST_F(FuJianCommon, B2ParsesFullShortAndCutFrames)
{
    struct Case {
        const char* name;
        Bytes frame;
        int expected;
        bool body;  // the fields after the status were copied
    };
    // One start byte, RSCTL, six body bytes, BCC and end byte make the 10 bytes of the short form.
    Bytes shortForm = testframes::Received(Hex("b2 01020304 03"), 1);
    // A numbered frame holds 07 at offset 7, the status position, so it already serves as a full
    // frame with a nonzero status.
    Bytes fullWithError = NumberedOneStart(0xB2, 37);
    // The cut frame keeps bytes 0 to 15, and the issuer fills 8 to 15. Its 16 bytes match neither
    // form, so the parser asks for 37 yet still copies what lies past the status.
    const Case cases[] = {
        {"full", NumberedOneStart(0xB2, 37), 37, true},
        {"short form, status 03", shortForm, 10, false},
        // Only the length marks the short form: a full frame with an error
        // status is copied in full, and the engine stops on the status.
        {"full with an error status", fullWithError, 37, true},
        {"cut after the issuer", Bytes(fullWithError.begin(), fullWithError.begin() + 16), 37, true},
    };
    for (const Case& c : cases) {
        B2Record record;
        // EE marks bytes the parser never wrote. It cannot be confused with data here, since the
        // numbered frames stop well below that value.
        std::memset(record.bytes, 0xEE, sizeof record.bytes);
        EXPECT_EQ(CFuJianCommon::ParseB2(&record, c.frame.data(), static_cast<int>(c.frame.size())), c.expected)
            << c.name;
        // OBU id and status, frame bytes 3 to 7, must arrive in record bytes 1 to 5 whichever form
        // was received.
        EXPECT_EQ(Bytes(record.bytes + 1, record.bytes + 6), Bytes(c.frame.begin() + 3, c.frame.begin() + 8))
            << c.name;
        // The first issuer byte stands for the whole body: it becomes 08 when copied from a
        // numbered frame and stays EE for the short form.
        EXPECT_EQ(record.bytes[B2Record::issuerId] != 0xEE, c.body) << c.name;
        // Never written by this layout.
        EXPECT_EQ(record.bytes[B2Record::contractType], 0xEE) << c.name;
        EXPECT_EQ(record.bytes[B2Record::contractVersion], 0xEE) << c.name;
        EXPECT_EQ(record.bytes[B2Record::boundCardNo], 0xEE) << c.name;
        EXPECT_EQ(record.bytes[B2Record::obuType], 0xEE) << c.name;
    }
}

// Frame and record offsets do not run in parallel. The issuer moves from 8 to 6, the next two runs
// keep their offsets because the record leaves a gap at 14 and 15, and the last three bytes go
// from 32 to 42. The BCC and end byte at 35 and 36 close the 37 bytes.
TEST_F(FuJianCommon, B2FieldPositions)
{
    B2Record record;
    const Bytes frame = NumberedOneStart(0xB2, 37);
    CFuJianCommon::ParseB2(&record, frame.data(), 37);
    EXPECT_EQ(Bytes(record.bytes + 6, record.bytes + 14), Hex("08 09 0a 0b 0c 0d 0e 0f"));    // issuer
    EXPECT_EQ(Bytes(record.bytes + 16, record.bytes + 24), Hex("10 11 12 13 14 15 16 17"));  // application serial
    EXPECT_EQ(Bytes(record.bytes + 24, record.bytes + 32), Hex("18 19 1a 1b 1c 1d 1e 1f"));  // start, expiry
    EXPECT_EQ(Bytes(record.bytes + 42, record.bytes + 45), Hex("20 21 22"));  // device type, OBU status
}

// A reply held with FF FF is read at the same fields and expected one byte
// longer, full or short.
TEST_F(FuJianCommon, B2WithTwoStartBytesParsesAlike)
{
    // The expected lengths grow from 37 to 38 and from 10 to 11.
    const Bytes forms[] = {NumberedOneStart(0xB2, 37), testframes::Received(Hex("b2 01020304 03"), 1)};
    for (const Bytes& one : forms) {
        const Bytes two = testframes::WithTwoStartBytes(one);
        B2Record fromOne, fromTwo;
        const int oneLength = CFuJianCommon::ParseB2(&fromOne, one.data(), static_cast<int>(one.size()));
        EXPECT_EQ(CFuJianCommon::ParseB2(&fromTwo, two.data(), static_cast<int>(two.size())), oneLength + 1);
        // The comparison covers the whole record, including bytes the parser leaves alone, so both
        // records have to start out with equal content.
        EXPECT_EQ(Bytes(fromTwo.bytes, fromTwo.bytes + B2Record::kSize),
                  Bytes(fromOne.bytes, fromOne.bytes + B2Record::kSize));
    }
}

TEST_F(FuJianCommon, EntryOnlyInAnEntryLaneWhateverTheCard)
{
    // Ten combinations are tried, and lane 3 gives 1 for both trade types. This differs from
    // CBeiJingProtocol, where trade type 0x10 in lane 3 gives 0.
    for (unsigned char laneMode : {3, 4, 6, 7, 8}) {
        for (unsigned char tradeType : {0x00, 0x10}) {
            B4Record b4;
            b4.bytes[B4Record::tradeType] = tradeType;
            b4.bytes[B4Record::cardType0015] = 0x17;  // a credit card changes nothing here
            TradeParams params = fujiantest::FixtureParams();
            params.laneMode = laneMode;
            EXPECT_EQ(CFuJianCommon::IsEntryTransaction(&b4, &params), laneMode == 3 ? 1 : 0)
                << "lane " << int(laneMode) << " trade " << int(tradeType);
        }
    }
}

TEST_F(FuJianCommon, B0AndB5AreAnsweredWithC1ThroughTheSlot)
{
    // A lambda used as a function pointer cannot capture, so the counter is static and is reset by
    // hand for repeated runs.
    static int slotCalls;
    slotCalls = 0;
    g_regionProtocol.BuildC1 = [](unsigned char* fields, unsigned char* o, int* n) {
        ++slotCalls;
        CFuJianCommon::BuildC1(fields, o, n);
    };
    // The planted id shows that OnB0 answers with an OBU id of zero rather than with whatever the
    // last transaction left in g_byC1Fields.
    const Bytes staleObu = Hex("55 55 55 55");
    std::memcpy(g_byC1Fields, staleObu.data(), 4);
    unsigned char buffer[1024] = {0xFF, 0x18, 0xB0};
    int bufferLength = 25;
    EXPECT_EQ(CFuJianCommon::OnB0(buffer, &bufferLength), 0);
    EXPECT_EQ(Bytes(buffer, buffer + bufferLength), Hex("c1 00000000"));

    const Bytes obu = Hex("0a 0b 0c 0d");
    // By now the buffer holds the C1 answer to B0, so the id expected below can come only from the
    // parsed B5 record.
    std::memcpy(g_b5Record.bytes + B5Record::obuId, obu.data(), 4);
    int next = 0;
    EXPECT_EQ(CFuJianCommon::OnB5(buffer, &bufferLength, &next), 0);
    EXPECT_EQ(Bytes(buffer, buffer + bufferLength), Hex("c1 0a0b0c0d"));
    EXPECT_EQ(next, 1);
    // One call came from OnB0 and one from OnB5, so neither step went round the slot.
    EXPECT_EQ(slotCalls, 2);

    // With the slot still empty the shared builder stands in.
    g_regionProtocol.BuildC1 = nullptr;
    // An empty slot must not be called through; the answer is still the type byte plus four OBU
    // bytes.
    EXPECT_EQ(CFuJianCommon::OnB0(buffer, &bufferLength), 0);
    EXPECT_EQ(bufferLength, 5);
}

// Stub exception builders: each writes its type and the first byte of the
// working record it was given.
void StubC7(unsigned char* fields, const B4Record*, unsigned char* o, int* n)
{
    o[0] = 0xC7;
    // The second byte reports which working block arrived: 07 for the right one, EE for any other
    // pointer. The test can then check the argument by looking at the frame sent.
    o[1] = fields == g_byC7Fields ? 0x07 : 0xEE;
    *n = 2;
}
// The C8 builder is expected to receive g_byC6Fields, not a block of its own; giving it another
// one would turn the second byte into EE.
void StubC8(unsigned char* fields, const B4Record*, unsigned char* o, int* n)
{
    o[0] = 0xC8;
    o[1] = fields == g_byC6Fields ? 0x06 : 0xEE;
    *n = 2;
}
void StubC9(unsigned char* fields, const B4Record* b4, unsigned char* o, int* n)
{
    o[0] = 0xC9;
    // This stub also checks the card record, so 09 proves that both pointers were passed as
    // intended.
    o[1] = fields == g_byC9Fields && b4 == &g_b4Record ? 0x09 : 0xEE;
    *n = 2;
}

// Choices 1, 2 and 3 pick C7, C8 and C9, the order in which the builders are handed over. The
// other values tried send nothing and still return 0, so the result alone does not tell whether a
// frame went out.
TEST_F(FuJianCommon, ExceptionStepSendsTheChosenFrameOnly)
{
    struct Case {
        int choice;
        Bytes sentBody;  // empty: nothing goes out
    };
    const Case cases[] = {
        {1, Hex("c7 07")}, {2, Hex("c8 06")}, {3, Hex("c9 09")},
        {4, {}}, {5, {}}, {7, {}}, {-1, {}},
    };
    g_nTransport = 1;
    for (const Case& c : cases) {
        sent.clear();
        g_nExceptionFrame = c.choice;
        // A new buffer for each case keeps the check on byte 2 meaningful: B4 there means that
        // this call left the received frame alone.
        unsigned char buffer[1024] = {0xFF, 0x18, 0xB4, 0x01};
        EXPECT_EQ(CFuJianCommon::SendExceptionFrame({&StubC7, &StubC8, &StubC9}, buffer), 0) << c.choice;
        if (c.sentBody.empty()) {
            EXPECT_TRUE(sent.empty()) << c.choice;
            EXPECT_EQ(buffer[2], 0xB4) << "the received B4 stays as it was";
        } else {
            // The checks below index sent[0], so the test must stop here if nothing was recorded.
            ASSERT_EQ(sent.size(), 1u) << c.choice;
            EXPECT_EQ(sent[0].body, c.sentBody);
            EXPECT_EQ(sent[0].transport, 1) << "on the link in use";
        }
    }
}

// No choice is set here, so the fixture has to start with one that sends: with any choice that
// sends nothing the step would return 0 and never see the failure. All three error codes come back
// as -1.
TEST_F(FuJianCommon, ExceptionStepReportsAFailedSend)
{
    for (int failure : {-1, -1001, -2000}) {
        sendResult = failure;
        unsigned char buffer[1024] = {};
        EXPECT_EQ(CFuJianCommon::SendExceptionFrame({&StubC7, &StubC8, &StubC9}, buffer), -1) << failure;
    }
}


TEST_F(FuJianCommon, WriteFileFramesCarryTheHeadOnlyInACombinedLaneThatWrites)
{
    // Has to run before the builds, because the OBU id and station bytes expected below are not
    // set anywhere in this test.
    PutCard();
    // As the checks below show, the layout gives the frame type, the offset of the flag in the
    // working fields (189) and the offset of the head there (17). The last member is an offset
    // into the B4 record.
    const CFuJianCommon::WriteFileLayout layout{0xC9, 189, 17, B4Record::headedVehicleClass};
    struct Case {
        unsigned char laneMode, flag;
        bool head;
    };
    // Lane 8 with flag 1 is the one case with a head. Flag 2 in the same lane and flag 1 in other
    // lanes show that neither condition is enough alone.
    const Case cases[] = {{8, 1, true}, {8, 0, false}, {8, 2, false}, {4, 1, false}, {3, 1, false}};
    for (const Case& c : cases) {
        g_tradeParams.laneMode = c.laneMode;
        g_tradeParams.wrfileFlag = c.flag;
        // Cleared for each case, so that the 20 head bytes must read zero whenever no head is
        // built.
        unsigned char fields[192] = {};
        CFuJianCommon::BuildWriteFile(layout, fields, sizeof fields, &g_b4Record, out, &length);
        // Without a head the body is six bytes: type, four OBU bytes and the flag, which goes out
        // even when it is 0. The head adds 20 more, making 26.
        Bytes expected = testframes::Concat({Hex("c9 01020304"), Bytes{c.flag}});
        if (c.head)
            expected = testframes::Concat(
                {expected, fujiantest::kStationHead, Hex("05"), Bytes{c.laneMode}, fujiantest::kMarkStation});
        EXPECT_EQ(Body(), expected) << "lane " << int(c.laneMode) << " flag " << int(c.flag);
        EXPECT_EQ(Bytes(fields, fields + 4), Hex("01020304"));
        EXPECT_EQ(fields[189], c.flag);
        // Fields 17 to 36 must mirror what was sent from body byte 6 on, so the working block and
        // the frame cannot drift apart.
        EXPECT_EQ(Bytes(fields + 17, fields + 37),
                  c.head ? Bytes(expected.begin() + 6, expected.end()) : Bytes(20, 0x00));
    }
}

TEST_F(FuJianCommon, SharedDecoders)
{
    const Bytes b0 = testframes::Received(
        Hex("b0 00 02 112233445566 778899aabbcc 01 0a0b 0c0d 0e0f"), 1);
    const Bytes c0 = testframes::Received(Hex("c0 65e6c4d9 20240305070800 04 05 1f 01"), 1);
    const Bytes c1 = testframes::Received(Hex("c1 0a0b0c0d"), 1);
    const Bytes c2 = testframes::Received(Hex("c2 0a0b0c0d"), 1);
    struct Case {
        void (*decoder)(std::string&, const unsigned char*, int);
        Bytes frame;
        std::string text;
    };
    // The short B0 is 13 bytes long and its second PSAM number would start at offset 11, so the
    // decoder prints the BCC, de, and the end byte, ff, before the zeros begin. The BCC is the XOR
    // of 18, b0, 00, 01 and 11 to 66. The expected texts also fix the blanks: multi-byte fields
    // end with one, single-byte fields do not.
    const Case cases[] = {
        {&CFuJianCommon::DecodeB0, b0,
         "帧类型: B0\n主状态参数:00\nPSAM卡个数:02\nPSAM卡1终端机编号：11 22 33 44 55 66 \n"
         "PSAM卡2终端机编号：77 88 99 aa bb cc \n算法标识：01\n厂商代码:0a 0b \nRSU编号：0c 0d \n"
         "RSU软件版本号：0e 0f \n"},
        // Two PSAM numbers whatever the count; what the frame lacks reads 00.
        {&CFuJianCommon::DecodeB0, testframes::Received(Hex("b0 00 01 112233445566"), 1),
         "帧类型: B0\n主状态参数:00\nPSAM卡个数:01\nPSAM卡1终端机编号：11 22 33 44 55 66 \n"
         "PSAM卡2终端机编号：de ff 00 00 00 00 \n算法标识：00\n厂商代码:00 00 \nRSU编号：00 00 \n"
         "RSU软件版本号：00 00 \n"},
        {&CFuJianCommon::DecodeC0, c0,
         "帧类型: C0\n距离当前的秒数：65 e6 c4 d9 \n当前日期时间：20 24 03 05 07 08 00 \n车道模式：04\n"
         "最小重读时间：05\n功率级数：1f\n信道号：01\n"},
        {&CFuJianCommon::DecodeC1, c1, "帧类型: C1\nOBU号：0a 0b 0c 0d \n"},
        {&CFuJianCommon::DecodeC2, c2, "帧类型: C2\nOBU号：0a 0b 0c 0d \n"},
        // The TCP link logs what it sends with FF FF: read one byte on.
        {&CFuJianCommon::DecodeC1, testframes::WithTwoStartBytes(c1), "帧类型: C1\nOBU号：0a 0b 0c 0d \n"},
        {&CFuJianCommon::DecodeC0, testframes::WithTwoStartBytes(c0),
         "帧类型: C0\n距离当前的秒数：65 e6 c4 d9 \n当前日期时间：20 24 03 05 07 08 00 \n车道模式：04\n"
         "最小重读时间：05\n功率级数：1f\n信道号：01\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Decode(c.decoder, c.frame), c.text);
}

}  // namespace
