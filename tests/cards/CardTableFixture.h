#pragma once

#include "cards/Card.h"
#include "cards/CardDeck.h"
#include "cards/CardInfo.h"
#include "cards/CardStack.h"
#include "cards/Sounds.h"
#include "platform/Assets.h"
#include "platform/Headless.h"
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// A full 800 by 600 table on a headless stage, with a seeded deal, the sound
// hooks counted and pointer input at stage coordinates (the table lies at the
// stage's origin, so table and stage coordinates are the same).
class CardTableFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterEmbeddedAssets();
        Random::UseSeed(20240611);
        deck = CardDeck::Create();
        deck->SizeTo(800, 600);
        driver.Stage()->AddChild(deck->Container());
        deck->UnusedCards = CardInfo::FullDeck();
        deck->Sounds->click = [this] { sounds.push_back("click"); };
        deck->Sounds->drag = [this] { sounds.push_back("drag"); };
    }

    void TearDown() override { Random::Unseeded(); }

    // A named stack at (x, y) dealt `count` cards before it joins the table,
    // all face up.
    std::shared_ptr<CardStack> AddStack(const std::string& name, int x, int y, int count = 0, Point margin = {0, 12})
    {
        auto stack = CardStack::Create();
        stack->Name = name;
        stack->CardMargin = margin;
        for (const auto& card : deck->FetchCards(count)) {
            card->SetVisibleSide(0);
            stack->Add(card);
        }
        stack->MoveTo(x, y);
        deck->Stacks->Add(stack);
        return stack;
    }

    std::shared_ptr<Card> Top(const std::shared_ptr<CardStack>& stack) const
    {
        return stack->Cards->At(stack->Cards->Count() - 1);
    }

    // Lets every running tween arrive.
    void Settle() { driver.Advance(2000); }

    // Position of an element among its parent's children, -1 when it has none.
    static int ZIndex(const std::shared_ptr<Element>& e)
    {
        auto parent = e->Parent();
        if (!parent)
            return -1;
        const auto& children = parent->Children();
        return static_cast<int>(std::find(children.begin(), children.end(), e) - children.begin());
    }

    HeadlessDriver driver;
    std::shared_ptr<CardDeck> deck;
    std::vector<std::string> sounds;
};
