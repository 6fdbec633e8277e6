// A screenshot program whose callouts miss a result and name a control the layout lacks.
const std::vector<Callout> callouts = {
    {{help}, Side::Right},
    {at({"Label3"}), Side::Left, at({"Label99"})},
    {at({"Command2"})},
};
