/*
 * Builds a pass-station body in two steps: CardPassStation gathers the card's values and
 * WritePassStation lays them out with the station parameters. The source holds pointers into the
 * parameters and the B4 record, so both must outlive it and stay unchanged until the write.
 */
#include "passstation.h"

#include <cstring>

#include "protocol/kit/framewriter.h"

namespace kit {

PassStationSource CardPassStation(const TradeParams& params, uint32_t entrySeconds, const B4Record& b4,
                                  size_t classPosition)
{
    const unsigned char vehicleClass = classPosition < B4Record::kSize ? b4.bytes[classPosition] : 0;
    return {&params, entrySeconds, vehicleClass, b4.bytes + B4Record::cardPlate};
}

void WritePassStation(unsigned char* record, size_t capacity, size_t position, const PassStationSource& source)
{
    // Testing position first keeps the unsigned subtraction from wrapping. With a capacity of 100,
    // position 64 leaves exactly 36 bytes and is written; 65 leaves the record untouched.
    if (position > capacity || capacity - position < PassStationInfo::kSize || !source.params)
        return;
    unsigned char* body = record + position;
    const TradeParams& params = *source.params;
    std::memcpy(body + PassStationInfo::network, params.networkNo, 2);
    std::memcpy(body + PassStationInfo::station, params.stationNo, 2);
    body[PassStationInfo::lane] = params.laneNo[0];
    // The seconds go in most significant byte first, whatever the host's byte order.
    StoreBigEndian32(body + PassStationInfo::entryTime, source.entrySeconds);
    body[PassStationInfo::vehicleClass] = source.vehicleClass;
    body[PassStationInfo::state] = params.laneMode;
    std::memcpy(body + PassStationInfo::markStation, params.markStation, 9);
    std::memcpy(body + PassStationInfo::staff, params.staffNo, 3);
    body[PassStationInfo::shift] = params.shift[0];
    CopyOrZeros(body + PassStationInfo::plate, source.plate, 12);
}

void CopyOrZeros(unsigned char* field, const unsigned char* source, size_t size)
{
    if (source)
        std::memcpy(field, source, size);
    else
        std::memset(field, 0, size);
}

}  // namespace kit
