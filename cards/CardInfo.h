#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

class Image;

enum class SuitCode : int { Spades = 1, Clubs = 2, Hearts = 3, Diamonds = 4 };

// Rank codes run from the ace down to the two, then the joker; this is not
// the order of play.
enum class RankCode : int { Ace = 1, King, Queen, Jack, Ten, Nine, Eight, Seven, Six, Five, Four, Three, Two, Joker };

// The identity of one playing card. Two identities with the same suit and
// rank are still different cards: lists find them by object identity.
class CardInfo {
public:
    using Deck = std::vector<std::shared_ptr<CardInfo>>;

    CardInfo(int suit, int rank);
    CardInfo(SuitCode suit, RankCode rank) : CardInfo(static_cast<int>(suit), static_cast<int>(rank)) {}

    // Every card, card picture, hit target and stack area has this size.
    static constexpr int Width = 72;
    static constexpr int Height = 96;

    int Suit;
    int Rank;
    // Face picture when true, back picture when false (GetImagePath only).
    bool Visible = false;
    // Belongs to the second deck, which shows the other back.
    bool IsBlackDeck = false;
    // File stem of a back picture of the caller's choice.
    std::optional<std::string> CustomBackground;

    // 1 (red) for hearts and diamonds, otherwise 0 (black).
    int SuitColor() const;
    // The face picture number: (Rank − 1) × 4 + Suit.
    int ResourceIndex() const;
    // "Queen Of Hearts", "10 Of Spades", "Joker".
    std::string Description() const;

    // The embedded face picture path of a picture number, which has pictures
    // for 1 to 54 only.
    static std::string FacePath(int resourceIndex);

    // A new picture element showing the face, 72 by 96. Fails for a picture
    // number without a picture.
    std::shared_ptr<Image> GetImage() const;

    // The face or back picture under the folder path.
    std::string GetImagePath(const std::string& path) const;
    static std::string GetImagePath(const std::string& path, bool visible, int resourceIndex,
                                    const std::optional<std::string>& customBackground, bool isBlackDeck);

    // Builders; every call makes new identities.
    static Deck By(SuitCode suit, const std::vector<RankCode>& ranks);
    // For each suit in order, the ranks 1 to 13.
    static Deck By(const std::vector<SuitCode>& suits);
    // The previous builder count times over; empty for a count of 0 or less.
    static Deck By(int count, const std::vector<SuitCode>& suits);
    // Spades, clubs, hearts, diamonds, each from the ace down to the two.
    static Deck FullDeck(bool isBlackDeck);
    static Deck FullDeck() { return FullDeck(false); }
    static Deck DualDeck();
};
