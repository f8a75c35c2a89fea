#pragma once

// Style sheets the plan configuration pages share.
namespace PlanConfigStyle {

// Push buttons with a light-grey border, light green on hover, blue pressed.
inline const char *borderButton()
{
    return "QPushButton{border-style:solid;border-width:1px;border-color:lightgray;}"
           "QPushButton:hover{border-style:solid;border-width:1px;border-color:lightgreen;}"
           "QPushButton:pressed{border-style:solid;border-width:1px;border-color:blue;}";
}

inline const char *checkBox()
{
    return "QCheckBox::indicator:unchecked{image:url(:/common/checkbox);}"
           "QCheckBox::indicator:checked{image:url(:/common/checkbox_checked);}";
}

// The lists of the subscription dialog. The padding has the sheet draw the
// chosen entry in the field it measures the box by: with a border alone the
// platform style drew it 13 pixels narrower, cutting "Please select".
inline const char *list()
{
    return "QComboBox{border-style:solid;border-width:1px;border-color:#bbbbbb;padding-left:3px;}"
           "QComboBox::drop-down{width:12px;border-top-right-radius:3px;border-bottom-right-radius:3px;}"
           "QComboBox::down-arrow{image:url(:/common/down-arrow_hover);}"
           "QComboBox::down-arrow:hover,QComboBox::down-arrow:pressed{image:url(:/common/down-arrow);}";
}

} // namespace PlanConfigStyle
