// The card record made from the menus' choices, and SOUND.CFG written and read back.
#include <cerrno>
#include <cstring>
#include <string>

#include "load_fixture.h"
#include "platform/dos/host.h"
#include "songintro/setup_menus.h"
#include "songintro/sound_config.h"
#include "tests/support/files.h"

namespace {

using namespace songintro;

// Menu item numbers from 0, held in the order card, port, IRQ, DMA, rate; the brace lists below
// fill them by position.
struct Choices {
    int16_t card, port, irq, dma, rate;
};

DSMCard CardOf(const Choices& c) {
    // CardFromMenus is steered through the global menus, so each whole menu is copied first and
    // put back before the return. Without that, TheDefaults would see whatever choice an earlier
    // test had left instead of the initial one.
    const TMenu saved[] = {CardMenu, PortMenu, IRQLineMenu, DMAChanMenu, MixRateMenu};
    CardMenu.Option = c.card;
    PortMenu.Option = c.port;
    IRQLineMenu.Option = c.irq;
    DMAChanMenu.Option = c.dma;
    MixRateMenu.Option = c.rate;
    DSMCard card{};
    CardFromMenus(&card);
    CardMenu = saved[0];
    PortMenu = saved[1];
    IRQLineMenu = saved[2];
    DMAChanMenu = saved[3];
    MixRateMenu = saved[4];
    return card;
}

TEST(CardFromMenus, TheMixingRateCap) {
    struct Case {
        int16_t card, rate_item;
        uint16_t mix_rate;
    };
    // Cards 1 and 3 stop at 22050: items 5, 6 and 7 all come out as that, while item 4 (22000) and
    // those below pass unchanged. The other cards keep the higher rates, as with card 2, item 6,
    // at 36000.
    const Case cases[] = {
        {1, 7, 22050}, {1, 6, 22050}, {1, 5, 22050}, {1, 4, 22000}, {1, 0, 8000},  {3, 7, 22050},
        {3, 5, 22050}, {3, 4, 22000}, {3, 3, 20000}, {4, 7, 44100}, {2, 6, 36000}, {5, 7, 44100},
        {0, 7, 44100}, {2, 4, 22000}, {4, 4, 22000}, {5, 4, 22000}, {0, 1, 12000}, {4, 2, 16000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("card " + std::to_string(c.card) + ", rate item " +
                     std::to_string(c.rate_item));
        EXPECT_EQ(CardOf({c.card, 1, 3, 1, c.rate_item}).MixRate, c.mix_rate);
    }
}

TEST(CardFromMenus, EveryChoiceAndItsValue) {
    const uint8_t irqs[] = {2, 3, 5, 7, 10, 11, 12, 15};
    const uint8_t dmas[] = {0, 1, 3};
    for (int16_t i = 0; i < 8; ++i) {
        // The remainders keep the card within 0 to 5 and the DMA item within 0 to 2 while port and
        // IRQ run through all eight. For i = 7 this is card 1, port 280h, IRQ 15 and DMA item 1,
        // which is channel 1.
        const DSMCard card =
            CardOf({static_cast<int16_t>(i % 6), i, i, static_cast<int16_t>(i % 3), 4});
        EXPECT_EQ(card.CardID, i % 6);
        EXPECT_EQ(card.IOAddr, 0x210 + 0x10 * i);
        EXPECT_EQ(card.IRQNum, irqs[i]);
        EXPECT_EQ(card.DRQNum, dmas[i % 3]);
    }
}

TEST(CardFromMenus, TheDefaults) {
    const DSMCard card = CardOf({CardMenu.Option, PortMenu.Option, IRQLineMenu.Option,
                                 DMAChanMenu.Option, MixRateMenu.Option});
    // Words are stored low byte first: 0x20, 0x02 is 0x220 and 0xF0, 0x55 is 0x55F0.
    const uint8_t expected[8] = {1, 0, 0x20, 0x02, 7, 1, 0xF0, 0x55};  // 220h, IRQ 7, DMA 1, 22000
    EXPECT_EQ(std::memcmp(&card, expected, 8), 0);
}

class SoundConfig : public songintro_test::LoadFolder {
   protected:
    // The faults stay set until they are changed, so both are cleared here, whatever the test did,
    // before the next test saves a file.
    void TearDown() override {
        pc::dos_host::inject_write_fault(-1, 0);
        pc::dos_host::inject_sync_fault(0);
        LoadFolder::TearDown();
    }
    std::string Stored() { return test_support::read_file(dir_ / "SOUND.CFG"); }
};

TEST_F(SoundConfig, ReadsTheFirstEightBytesWhateverTheyHold) {
    struct Case {
        const char* name;
        std::string file;
        int result;
    };
    // The 9-byte text holds a zero as its second byte, so its length is given; a plain literal
    // would end there. The others have no zero inside.
    const Case cases[] = {
        {"8 bytes", "\xFF\x01\x80\x02\x63\x07\x44\xAC", 0},
        {"9 bytes: the ninth is ignored", std::string("\x04\x00\x20\x02\x05\x01\x44\xAC\x99", 9),
         0},
        {"7 bytes", "\xFF\x01\x80\x02\x63\x07\x44", 1},
        {"empty", "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write("SOUND.CFG", c.file);
        DSMCard card;
        // No file here starts with EEh, so a CardID that still holds it shows that a refused load
        // wrote nothing there.
        std::memset(&card, 0xEE, sizeof card);
        EXPECT_EQ(DSMLoadSetup(&card), c.result);
        if (c.result == 0) {
            EXPECT_EQ(std::memcmp(&card, c.file.data(), 8), 0);
        } else {
            EXPECT_EQ(card.CardID, 0xEE);  // left alone
        }
    }
}

TEST_F(SoundConfig, AMissingFileIsRefused) {
    DSMCard card{};
    EXPECT_EQ(DSMLoadSetup(&card), 1);
}

TEST_F(SoundConfig, SavedAndReadBack) {
    const DSMCard card = {
        .CardID = 4, .Flags = 0, .IOAddr = 0x240, .IRQNum = 10, .DRQNum = 3, .MixRate = 44100};
    // The earlier file is longer than a record, so the exact comparison below also proves that
    // saving cuts it to 8 bytes rather than overwriting its start.
    Write("SOUND.CFG", std::string(20, 'x'));
    EXPECT_EQ(DSMSaveSetup(&card), 0);
    EXPECT_EQ(Stored(), std::string("\x04\x00\x40\x02\x0A\x03\x44\xAC", 8));
    DSMCard back{};
    EXPECT_EQ(DSMLoadSetup(&back), 0);
    EXPECT_EQ(std::memcmp(&back, &card, 8), 0);
}

TEST_F(SoundConfig, AFailedWriteOrCloseKeepsTheEarlierFile) {
    struct Case {
        const char* name;
        long write_budget;  // bytes written before writes fail; -1: no fault
        int sync_error;     // the flush at the close fails with it; 0: no fault
    };
    // The three cases stop at different stages: before any byte is stored, halfway through the
    // 8-byte record, and after all 8 bytes are written but not yet flushed.
    const Case cases[] = {
        {"the write fails", 0, 0},
        {"the write stops after 4 bytes", 4, 0},
        {"the close fails", -1, ENOSPC},
    };
    const DSMCard card = {
        .CardID = 1, .Flags = 0, .IOAddr = 0x220, .IRQNum = 7, .DRQNum = 1, .MixRate = 22050};
    // It differs from the new card in its first byte already (5 against 1), so even a half-written
    // record would show in the comparison.
    const std::string earlier("\x05\x00\x60\x02\x0B\x00\x80\x3E", 8);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write("SOUND.CFG", earlier);
        pc::dos_host::inject_write_fault(c.write_budget, ENOSPC);
        pc::dos_host::inject_sync_fault(c.sync_error);
        EXPECT_EQ(DSMSaveSetup(&card), 1);
        pc::dos_host::inject_write_fault(-1, 0);
        pc::dos_host::inject_sync_fault(0);
        EXPECT_EQ(Stored(), earlier);
    }
}

}  // namespace
