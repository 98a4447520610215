/*
 * Checks the identity of a card: how its suit and rank codes give number, colour, description and
 * picture path, and how the builders put identities together into decks. No table is involved,
 * since identities are plain objects that the tests create directly. The embedded pictures are
 * registered once for the suite, ahead of the tests that call GetImage.
 */
#include "cards/CardInfo.h"

#include "platform/Assets.h"
#include "platform/Element.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

class CardInfoTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterEmbeddedAssets(); }

    // Reduces identities to suit and rank pairs, so that decks can be compared by value and not by
    // pointer.
    static std::vector<std::pair<int, int>> Codes(const CardInfo::Deck& deck)
    {
        std::vector<std::pair<int, int>> codes;
        for (const auto& card : deck)
            codes.push_back({card->Suit, card->Rank});
        return codes;
    }
};

TEST_F(CardInfoTest, IdentityCodesGiveColourPictureNumberAndDescription)
{
    struct Case {
        int suit;
        int rank;
        int resourceIndex;
        const char* description;
        int suitColor;
    };
    // The numbers follow (rank - 1) × 4 + suit, with rank 1 the ace, 2 the king and so on down to
    // 13, the two: the ten of clubs is (5 - 1) × 4 + 2 = 18. Codes out of range are not rejected:
    // suit 5 with rank 2 gives 9, the number that suit 1 with rank 3 also has, and the suit's name
    // is left out.
    const Case cases[] = {
        {1, 1, 1, "Ace Of Spades", 0},  {4, 13, 52, "2 Of Diamonds", 1},  {3, 2, 7, "King Of Hearts", 1},
        {2, 5, 18, "10 Of Clubs", 0},   {3, 3, 11, "Queen Of Hearts", 1}, {1, 5, 17, "10 Of Spades", 0},
        {2, 4, 14, "Jack Of Clubs", 0}, {4, 12, 48, "3 Of Diamonds", 1},  {1, 14, 53, "Joker", 0},
        {4, 14, 56, "Joker", 1},        {0, 1, 0, "Ace Of ", 0},          {5, 2, 9, "King Of ", 0},
    };
    for (const auto& c : cases) {
        CardInfo card(c.suit, c.rank);
        EXPECT_EQ(card.ResourceIndex(), c.resourceIndex) << c.description;
        EXPECT_EQ(card.Description(), c.description);
        EXPECT_EQ(card.SuitColor(), c.suitColor) << c.description;
    }
}

TEST_F(CardInfoTest, NewIdentityIsHiddenOfTheFirstDeckWithoutCustomBack)
{
    CardInfo card(SuitCode::Hearts, RankCode::Queen);
    EXPECT_EQ(card.Suit, 3);
    EXPECT_EQ(card.Rank, 3);
    EXPECT_FALSE(card.Visible);
    EXPECT_FALSE(card.IsBlackDeck);
    EXPECT_FALSE(card.CustomBackground.has_value());
    EXPECT_EQ(CardInfo::Width, 72);
    EXPECT_EQ(CardInfo::Height, 96);
}

TEST_F(CardInfoTest, FullDeckRunsSpadesClubsHeartsDiamondsEachFromAceToTwo)
{
    auto deck = CardInfo::FullDeck();
    ASSERT_EQ(deck.size(), 52u);

    std::set<CardInfo*> distinct;
    for (std::size_t p = 0; p < deck.size(); ++p) {
        // Position 13 gives suit 2, rank 1, and position 51 gives suit 4, rank 13.
        EXPECT_EQ(deck[p]->Suit, static_cast<int>(p / 13 + 1)) << p;
        EXPECT_EQ(deck[p]->Rank, static_cast<int>(p % 13 + 1)) << p;
        EXPECT_FALSE(deck[p]->IsBlackDeck);
        EXPECT_FALSE(deck[p]->Visible);
        // Counting raw pointers in a set shows that the deck holds 52 separate objects, not one
        // identity listed twice.
        distinct.insert(deck[p].get());
    }
    EXPECT_EQ(distinct.size(), 52u);
    EXPECT_EQ(deck[0]->Description(), "Ace Of Spades");
    EXPECT_EQ(deck[13]->Description(), "Ace Of Clubs");
    EXPECT_EQ(deck[51]->Description(), "2 Of Diamonds");
}

TEST_F(CardInfoTest, EveryBuilderCallMakesNewIdentities)
{
    auto first = CardInfo::FullDeck();
    auto second = CardInfo::FullDeck();
    EXPECT_NE(first[0], second[0]);

    auto dual = CardInfo::DualDeck();
    ASSERT_EQ(dual.size(), 104u);
    for (std::size_t p = 0; p < dual.size(); ++p) {
        EXPECT_EQ(dual[p]->IsBlackDeck, p >= 52) << p;
        // Both halves run in the same order: position 52 + n has the picture number of position n
        // but is another object, marked as black.
        EXPECT_EQ(dual[p]->ResourceIndex(), dual[p % 52]->ResourceIndex());
    }
    EXPECT_NE(dual[0], dual[52]);
}

TEST_F(CardInfoTest, ByBuildsSuitsRanksAndRepeats)
{
    auto twoHearts = CardInfo::By(2, {SuitCode::Hearts});
    ASSERT_EQ(twoHearts.size(), 26u);
    std::set<CardInfo*> distinct;
    for (std::size_t p = 0; p < twoHearts.size(); ++p) {
        EXPECT_EQ(twoHearts[p]->Suit, 3);
        EXPECT_EQ(twoHearts[p]->Rank, static_cast<int>(p % 13 + 1)) << p;
        distinct.insert(twoHearts[p].get());
    }
    EXPECT_EQ(distinct.size(), 26u);

    // A zero or negative repeat count and an empty suit list give an empty deck, not an error.
    EXPECT_TRUE(CardInfo::By(0, {SuitCode::Spades}).empty());
    EXPECT_TRUE(CardInfo::By(-1, {SuitCode::Spades}).empty());
    EXPECT_TRUE(CardInfo::By(1, {}).empty());

    auto chosen = CardInfo::By(SuitCode::Clubs, {RankCode::Two, RankCode::Ace, RankCode::Two});
    // The ranks are taken as listed, neither sorted nor stripped of duplicates, and the repeated
    // two gets an identity of its own.
    EXPECT_EQ(Codes(chosen), (std::vector<std::pair<int, int>>{{2, 13}, {2, 1}, {2, 13}}));
    EXPECT_NE(chosen[0], chosen[2]);

    auto twoSuits = CardInfo::By({SuitCode::Diamonds, SuitCode::Spades});
    ASSERT_EQ(twoSuits.size(), 26u);
    EXPECT_EQ(twoSuits[0]->Suit, 4);
    EXPECT_EQ(twoSuits[13]->Suit, 1);
}

TEST_F(CardInfoTest, ImagePathIsTheFaceNumberWhenVisibleOtherwiseTheBack)
{
    struct Case {
        bool visible;
        const char* customBackground;
        bool isBlackDeck;
        const char* path;
    };
    // A visible card shows its face whatever its back is. For a hidden one the custom back goes
    // before the deck's own. The king of hearts is number (2 - 1) × 4 + 3 = 7.
    const Case cases[] = {
        {false, nullptr, false, "cards/b2fv.png"}, {false, nullptr, true, "cards/b1fv.png"},
        {false, "mine", true, "cards/mine.png"},   {true, "mine", true, "cards/7.png"},
        {true, nullptr, false, "cards/7.png"},
    };
    for (const auto& c : cases) {
        CardInfo kingOfHearts(3, 2);
        kingOfHearts.Visible = c.visible;
        kingOfHearts.IsBlackDeck = c.isBlackDeck;
        // Set only where the case names a back, so that the optional otherwise stays empty and the
        // deck's own back is chosen.
        if (c.customBackground)
            kingOfHearts.CustomBackground = c.customBackground;
        EXPECT_EQ(kingOfHearts.GetImagePath("cards"), c.path);
    }
    EXPECT_EQ(CardInfo::GetImagePath("x", true, 1, std::nullopt, false), "x/1.png");
}

TEST_F(CardInfoTest, GetImageShowsTheEmbeddedFaceAtCardSize)
{
    auto aceOfSpades = CardInfo(1, 1).GetImage();
    EXPECT_EQ(aceOfSpades->Source(), "assets/Orrendale.Lumivex.Cards/_1.png");
    EXPECT_EQ(aceOfSpades->Width(), 72);
    EXPECT_EQ(aceOfSpades->Height(), 96);
    EXPECT_NE(CardInfo(1, 1).GetImage(), aceOfSpades);

    // Rank 14 continues the same numbering: 13 × 4 + 2 = 54.
    EXPECT_EQ(CardInfo(2, 14).GetImage()->Source(), "assets/Orrendale.Lumivex.Cards/_54.png");
    for (const auto& card : CardInfo::FullDeck())
        EXPECT_NO_THROW(card->GetImage()) << card->Description();
}

TEST_F(CardInfoTest, GetImageFailsForNumbersWithoutAPicture)
{
    // These three work out to 55, 56 and 0, just outside the numbers that have a picture.
    EXPECT_ANY_THROW(CardInfo(3, 14).GetImage());
    EXPECT_ANY_THROW(CardInfo(4, 14).GetImage());
    EXPECT_ANY_THROW(CardInfo(0, 1).GetImage());
}

} // namespace
