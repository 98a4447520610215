/*
 * Turns a suit and rank code into a description, a picture number and picture paths, and builds
 * decks of new identities. The picture number from ResourceIndex leads to the face picture in
 * GetImage and to the file name in GetImagePath. The deck builders rest on one another: DualDeck
 * joins two FullDeck results, and FullDeck marks the cards that By makes.
 */
#include "cards/CardInfo.h"

#include "platform/Element.h"

#include <stdexcept>

namespace {
constexpr int FacePictureCount = 54;

std::string SuitWord(int suit)
{
    switch (suit) {
    case 1:
        return "Spades";
    case 2:
        return "Clubs";
    case 3:
        return "Hearts";
    case 4:
        return "Diamonds";
    default:
        return "";
    }
}

std::string RankWord(int rank)
{
    switch (rank) {
    case 1:
        return "Ace";
    case 2:
        return "King";
    case 3:
        return "Queen";
    case 4:
        return "Jack";
    default:
        // Codes 5 to 13 are the number cards in falling order: 5 gives 15 - 5 = "10" and 13 gives
        // "2".
        return std::to_string(15 - rank);
    }
}
} // namespace

CardInfo::CardInfo(int suit, int rank) : Suit(suit), Rank(rank) {}

int CardInfo::SuitColor() const { return Suit == 3 || Suit == 4 ? 1 : 0; }

// Runs rank by rank, four suits to each: the queen of hearts is (3 - 1) * 4 + 3 = 11, the two of
// diamonds 52.
int CardInfo::ResourceIndex() const { return (Rank - 1) * 4 + Suit; }

std::string CardInfo::Description() const
{
    // Tested first, since RankWord would turn the joker's code 14 into "1".
    if (Rank == static_cast<int>(RankCode::Joker))
        return "Joker";
    return RankWord(Rank) + " Of " + SuitWord(Suit);
}

std::string CardInfo::FacePath(int resourceIndex)
{
    return "assets/Orrendale.Lumivex.Cards/_" + std::to_string(resourceIndex) + ".png";
}

std::shared_ptr<Image> CardInfo::GetImage() const
{
    int index = ResourceIndex();
    // The constructor accepts any numbers, so the range is checked here. A joker of suit 1 or 2
    // gets 53 or 54; one of suit 3 would get 55 and throws.
    if (index < 1 || index > FacePictureCount)
        throw std::out_of_range("No card picture " + std::to_string(index));
    auto image = Image::Create(FacePath(index));
    image->SetWidth(Width);
    image->SetHeight(Height);
    return image;
}

std::string CardInfo::GetImagePath(const std::string& path) const
{
    return GetImagePath(path, Visible, ResourceIndex(), CustomBackground, IsBlackDeck);
}

std::string CardInfo::GetImagePath(const std::string& path, bool visible, int resourceIndex,
                                   const std::optional<std::string>& customBackground, bool isBlackDeck)
{
    // A face ignores both back settings; for a back, a custom stem wins over isBlackDeck.
    std::string stem;
    if (visible)
        stem = std::to_string(resourceIndex);
    else if (customBackground)
        stem = *customBackground;
    else
        stem = isBlackDeck ? "b1fv" : "b2fv";
    return path + "/" + stem + ".png";
}

CardInfo::Deck CardInfo::By(SuitCode suit, const std::vector<RankCode>& ranks)
{
    Deck deck;
    for (auto rank : ranks)
        deck.push_back(std::make_shared<CardInfo>(suit, rank));
    return deck;
}

CardInfo::Deck CardInfo::By(const std::vector<SuitCode>& suits)
{
    Deck deck;
    for (auto suit : suits)
        for (int rank = static_cast<int>(RankCode::Ace); rank <= static_cast<int>(RankCode::Two); ++rank)
            deck.push_back(std::make_shared<CardInfo>(static_cast<int>(suit), rank));
    return deck;
}

CardInfo::Deck CardInfo::By(int count, const std::vector<SuitCode>& suits)
{
    Deck deck;
    for (int i = 0; i < count; ++i) {
        // Built afresh in each round, so equal cards of different rounds are separate objects.
        auto once = By(suits);
        deck.insert(deck.end(), once.begin(), once.end());
    }
    return deck;
}

CardInfo::Deck CardInfo::FullDeck(bool isBlackDeck)
{
    auto deck = By({SuitCode::Spades, SuitCode::Clubs, SuitCode::Hearts, SuitCode::Diamonds});
    for (auto& card : deck)
        card->IsBlackDeck = isBlackDeck;
    return deck;
}

CardInfo::Deck CardInfo::DualDeck()
{
    auto deck = FullDeck(false);
    auto second = FullDeck(true);
    deck.insert(deck.end(), second.begin(), second.end());
    return deck;
}
