/*
 * Builds the pass-station body that also carries the entry PSAM number and sequence.
 * CardPassStationPsam collects them from the B4 record at the given places, and
 * WritePassStationPsam writes them with the station parameters. The source only points at the
 * parameters, PSAM number and plate, so their owners must outlive it.
 */
#include "passstationpsam.h"

#include <cstring>

#include "protocol/kit/framewriter.h"
#include "protocol/kit/passstation.h"

namespace kit {

PassStationPsamSource CardPassStationPsam(const TradeParams& params, uint32_t entrySeconds, const B4Record& b4,
                                          const CardEntryPlaces& places)
{
    const auto byteAt = [&b4](size_t at) -> unsigned char { return at < B4Record::kSize ? b4.bytes[at] : 0; };
    // All six bytes must lie inside the record; the first test keeps the subtraction from
    // wrapping. Otherwise the pointer is null, which CopyOrZeros later turns into six zeros.
    const bool psamInRecord = places.entryPsamNo <= B4Record::kSize && B4Record::kSize - places.entryPsamNo >= 6;
    return {&params,
            entrySeconds,
            byteAt(places.vehicleClass),
            psamInRecord ? b4.bytes + places.entryPsamNo : nullptr,
            byteAt(places.entrySequence),
            b4.bytes + B4Record::cardPlate};
}

void WritePassStationPsam(unsigned char* record, size_t capacity, size_t position,
                          const PassStationPsamSource& source)
{
    // Nothing is written unless the whole body fits, so a refused call leaves the record's earlier
    // bytes in place.
    if (position > capacity || capacity - position < PassStationInfoPsam::kSize || !source.params)
        return;
    unsigned char* body = record + position;
    const TradeParams& params = *source.params;
    std::memcpy(body + PassStationInfoPsam::network, params.networkNo, 2);
    // A station number of 12 34 is written as 12 34 34.
    body[PassStationInfoPsam::station] = params.stationNo[0];
    body[PassStationInfoPsam::station + 1] = params.stationNo[1];
    body[PassStationInfoPsam::station + 2] = params.stationNo[1];
    body[PassStationInfoPsam::lane] = params.laneNo[0];
    StoreBigEndian32(body + PassStationInfoPsam::entryTime, source.entrySeconds);
    body[PassStationInfoPsam::vehicleClass] = source.vehicleClass;
    body[PassStationInfoPsam::state] = params.laneMode;
    CopyOrZeros(body + PassStationInfoPsam::entryPsamNo, source.entryPsamNo, 6);
    body[PassStationInfoPsam::entrySequence] = source.entrySequence;
    std::memcpy(body + PassStationInfoPsam::staff, params.staffNo, 4);
    body[PassStationInfoPsam::shift] = params.shift[0];
    CopyOrZeros(body + PassStationInfoPsam::plate, source.plate, 12);
}

}  // namespace kit
