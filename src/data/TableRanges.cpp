#include "data/TableRanges.h"

#include <iomanip>
#include <sstream>

namespace contrail {

namespace {
// A bound as a designer writes it: 1000000000, 0.1.
std::string BoundText(double value) {
    std::ostringstream text;
    text << std::setprecision(15) << value;
    return text.str();
}
}  // namespace

std::string ValueRange::Text() const {
    if (choices) return choices;
    if (aboveLow) return "above " + BoundText(low) + ", at most " + BoundText(high);
    return BoundText(low) + " to " + BoundText(high);
}

}  // namespace contrail
