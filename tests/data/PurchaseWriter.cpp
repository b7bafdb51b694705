// Helper of SaveKillTest: loads the save record from a data folder and goes shopping in a loop: a few
// coins earned in play (written in the background, as a play writes them), then a pack of 80
// diamonds bought with money through a store that approves at once and, when the game lets it
// acknowledge the payment, prints how many packs it has acknowledged so far.
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "data/PaymentClient.h"
#include "data/ShopData.h"
#include "engine/storage/DataPath.h"
#include "engine/storage/Settings.h"

namespace {

class PrintingStore : public contrail::PaymentClient {
public:
    void Purchase(const std::string&, std::function<bool(contrail::PaymentResult)> done) override {
        if (!done(contrail::PaymentResult::APPROVED)) std::_Exit(1);
        std::printf("%d\n", ++acknowledged_);
        std::fflush(stdout);
    }

private:
    int acknowledged_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: purchase_writer DATA_DIR SETTINGS_FILE\n");
        return 2;
    }
    std::string error;
    std::vector<engine::SettingsProblem> problems;
    if (!engine::DataPath::Init(argv[1], error) || !engine::Settings::LoadBase(argv[2], problems)) {
        std::fprintf(stderr, "purchase_writer: cannot start\n");
        return 2;
    }
    PrintingStore store;
    contrail::InstallPayments(&store);
    contrail::DataManager& data = contrail::DataManager::Instance();
    const contrail::ShopData pack("Diamond80", contrail::ShopData::GOODS_TYPE::DIAMOND,
                                  contrail::ShopData::PRICE_TYPE::MONEY, 80, 0.99f);
    while (true) {
        for (int coins = 0; coins < 3; ++coins)
            if (!data.Update([](contrail::SaveData& record) { record.coin += 1; })) return 1;
        contrail::ShopData::PayAtStore(pack);
    }
}
