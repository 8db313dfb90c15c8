/*
 * Turns the last transaction's data into five editable hex texts and turns such texts back into
 * bytes for a TAC calculation, with no window code of its own. One table describes the fields, and
 * its order is shared by the texts, the checks and the conversion targets. Filling the form reads
 * g_tradeTacRecord and calculating writes the checked algorithm id back to it, both under
 * g_tradeTacMutex. A calculation passes each text through ReadField, hands the collected bytes to
 * ComputeTac and formats the result the way the inputs are written.
 */
#include "calctacform.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

#include "engine/trade/taccompute.h"
#include "platform/bytehelpers.h"
#include "platform/message.h"
#include "protocol/tradetacrecord.h"

using namespace engine::trade;

namespace {

// Rows are indexed by CalcTacField, so their order must follow that enum. Each byte count must
// also match the target CalcTacText pairs with the row, because ReadField copies exactly that many
// bytes into it.
const std::array<CalcTacFieldSpec, kCalcTacFieldCount> kFields = {{
    {1005, "消费金额：", 4, "00 00 00 01", "消费金额输入长度错误", "请输入4字节的消费金额"},
    {1019, "算法标识：", 1, "10", "算法标识输入长度错误", "请输入1字节的算法标识"},
    {1061, "PSAM终端机编号：", 6, "37 37 37 37 37 37", "PSAM卡终端机编号输入长度错误",
     "请输入6字节的PSAM卡终端机编号"},
    {1006, "PSAM卡交易序号：", 4, "00 00 00 00", "PSAM交易序号输入长度错误", "请输入4字节的PSAM交易序号"},
    {1018, "交易时间：", 7, "20 12 11 13 16 58 30", "交易时间输入长度错误", "请输入7字节的交易时间"},
}};

std::string PairsText(const unsigned char* bytes, size_t count)
{
    std::string text;
    // Room for a blank, two digits and the terminator, the longest piece one byte can give.
    char pair[4];
    for (size_t i = 0; i < count; ++i) {
        std::snprintf(pair, sizeof pair, i == 0 ? "%2.2x" : " %2.2x", bytes[i]);
        text += pair;
    }
    return text;
}

// Characters as the operator typed them: a Chinese character is one.
size_t CharacterCount(const std::string& text)
{
    size_t count = 0;
    // In UTF-8 the continuation bytes have 10 as their top two bits and are skipped: 元 is E5 85
    // 83, and only E5 counts.
    for (const unsigned char c : text)
        count += (c & 0xC0) != 0x80;
    return count;
}

// Two hex digits in every pair. The separator test alone lets a blank stand
// for a digit, which would turn into a wrong byte without a word.
bool PairsAreDigits(const std::string& text)
{
    for (size_t i = 0; i < text.size(); ++i) {
        // In "12 34" indices 2, 5, 8 and so on are separators, the rest digits. The cast matters
        // because isxdigit is undefined for a negative char.
        if (i % 3 != 2 && !std::isxdigit(static_cast<unsigned char>(text[i])))
            return false;
    }
    return true;
}

// One field's checks and conversion into out (spec.bytes bytes); false
// after showing the field's message.
bool ReadField(const CalcTacFieldSpec& spec, const std::string& text, unsigned char* out)
{
    // Four bytes need 4 × 2 digits and 3 blanks, 11 characters.
    if (CharacterCount(text) != static_cast<size_t>(3 * spec.bytes - 1)) {
        platform::ShowMessage(spec.lengthMessage);
        return false;
    }
    if (!IsSpacedHex(text.c_str(), static_cast<int>(text.size())) || !PairsAreDigits(text)) {
        platform::ShowMessage(spec.formatMessage);
        return false;
    }
    // The conversion works in place, so it gets a copy and the caller's text stays as typed.
    std::vector<char> buffer(text.begin(), text.end());
    int length = static_cast<int>(buffer.size());
    HexTextToBytes(buffer.data(), &length);
    std::memcpy(out, buffer.data(), static_cast<size_t>(spec.bytes));
    return true;
}

}  // namespace

const std::array<CalcTacFieldSpec, kCalcTacFieldCount>& CalcTacFields()
{
    return kFields;
}

CalcTacTexts CalcTacTextsFromRecord()
{
    std::lock_guard lock(g_tradeTacMutex);
    TradeTacRecord& record = g_tradeTacRecord;
    record.tradeType = NormaliseTacAlgorithmId(record.tradeType);
    CalcTacTexts texts;
    texts[kCalcAmount] = PairsText(record.amount, sizeof record.amount);
    texts[kCalcAlgorithmId] = PairsText(&record.tradeType, 1);
    texts[kCalcTerminalNo] = PairsText(record.psamTerminalNo, sizeof record.psamTerminalNo);
    texts[kCalcTradeSerial] = PairsText(record.psamTradeSerial, sizeof record.psamTradeSerial);
    texts[kCalcTradeTime] = PairsText(record.tradeTime, sizeof record.tradeTime);
    return texts;
}

std::optional<std::string> CalcTacText(const CalcTacTexts& texts)
{
    // One target per field, in the enum's order; the loop below pairs them with kFields and texts
    // by index alone.
    TacInputs inputs;
    unsigned char* const targets[kCalcTacFieldCount] = {inputs.amount, &inputs.algorithmId, inputs.psamTerminalNo,
                                                        inputs.psamTradeSerial, inputs.tradeTime};
    for (int field = 0; field < kCalcTacFieldCount; ++field) {
        if (!ReadField(kFields[field], texts[field], targets[field]))
            return std::nullopt;
        if (field == kCalcAlgorithmId) {
            // Stored before the later fields are checked, so a bad trade time still leaves the new
            // id in the record, while a bad amount leaves the record unchanged. The lock ends here
            // and is not held during the calculation or its messages.
            std::lock_guard lock(g_tradeTacMutex);
            g_tradeTacRecord.tradeType = inputs.algorithmId;
        }
    }

    Tac tac{};
    switch (ComputeTac(inputs, tac)) {
    case TacResult::NoKey:
        platform::ShowMessage("未设置TAC密钥，无法计算TAC");
        return std::nullopt;
    case TacResult::NoLibrary:
        platform::ShowMessage("加密库未加载，无法计算TAC");
        return std::nullopt;
    case TacResult::Computed:
        break;
    }
    return PairsText(tac.data(), tac.size());
}
