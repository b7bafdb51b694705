#pragma once
// A name a data table gives a wave object ("Straight_Missile"). It is kept inline, so the records that
// carry it are copied at every spawn without touching the heap; a name longer than kCapacity is cut.

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace contrail {

class TableName {
public:
    static constexpr std::size_t kCapacity = 47;

    TableName() = default;
    TableName(std::string_view text) : size_(static_cast<unsigned char>(std::min(text.size(), kCapacity))) {
        std::copy_n(text.data(), size_, chars_.data());
    }
    TableName(const char* text) : TableName(std::string_view(text)) {}
    TableName(const std::string& text) : TableName(std::string_view(text)) {}

    std::string_view View() const { return {chars_.data(), size_}; }
    bool empty() const { return size_ == 0; }
    bool operator==(const TableName& other) const { return View() == other.View(); }

private:
    std::array<char, kCapacity> chars_{};
    unsigned char size_ = 0;
};

}  // namespace contrail
