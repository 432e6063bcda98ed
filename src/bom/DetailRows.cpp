#include "bom/DetailRows.h"

namespace pellorin {

const std::array<DetailRowInfo, detailRowCount>& detailRows() {
    static constexpr std::array<DetailRowInfo, detailRowCount> rows{{
        {"C157", "C157 - short straight"},       {"C158", "C158 - quarter straight"},
        {"C159", "C159 - half straight"},        {"C160", "C160 - standard straight"},
        {"C164", "C164 - rough terrain"},        {"C248", "C248 - hump back bridge"},
        {"C8005", "C8005 - skid chicane"},       {"C8006", "C8006 - change-over section"},
        {"C8007", "C8007 - standard chicane"},   {"C8009", "C8009 - straight chicane ext"},
        {"C156", "C156 - inner curve 90°"},      {"C152", "C152 - inner curve 45°"},
        {"C151", "C151 - standard curve 45°"},   {"C154", "C154 - standard curve 22.5°"},
        {"C153", "C153 - outer curve 22.5°"},    {"C277", "C277 - lap counter"},
        {"C367", "C367 - rev start section"},    {"C187", "C187 - banked curve 60°"},
        {"C8010", "C8010 - curved chicane ext"}, {"N10102", "N10102 - standard straight"},
        {"N10103", "N10103 - half straight"},    {"N10104", "N10104 - quarter straight"},
        {"N10105", "N10105 - standard curve"},   {"N10106", "N10106 - inner curver"},
        {"N10107", "N10107 - outer curve"},      {"N10108", "N10108 - outmost curve"},
        {"N10110", "N10110 - converter"},        {"N10111", "N10111 - change-over"},
    }};
    return rows;
}

} // namespace pellorin
