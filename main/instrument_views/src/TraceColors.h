#pragma once
// The colour boxes of the chart frames' traces: the standard colours, then extended ones, and
// optionally a "Custom..." item that asks for a colour of the user's choice. Colours are
// 0xBBGGRR, as the models keep them. Main thread only.
class QComboBox;
class QWidget;

namespace zantrax::trace_colors {

// The box's items, with the custom item last when asked for.
void Fill(QComboBox* box, bool withCustom);
// Selects the box's item of that colour, without its change handling; a colour the box lacks
// joins it before the custom item.
void Select(QComboBox* box, int bgr);
// The colour the box's current item stands for; the custom item asks with the colour dialog
// (starting at `current`) and the colour chosen joins the box. A cancelled dialog puts the box
// back on `current` and answers it.
int Chosen(QComboBox* box, int current, QWidget* dialogParent);

}  // namespace zantrax::trace_colors
