/*
 * Builds a text box through its setters and returns it without setting any text or height.
 */
#include "platform/Label.h"

std::shared_ptr<TextBox> CreateLabel(double width)
{
    auto box = TextBox::Create();
    box->SetWidth(width);
    box->SetTextAlignment(TextAlignment::Center);
    box->SetForeground(Colors::White);
    box->SetTransparentBackground(true);
    box->SetBorderThickness(0);
    box->SetIsReadOnly(true);
    return box;
}
