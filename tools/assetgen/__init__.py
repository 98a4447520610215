"""Drawing and synthesis of Marlowick's embedded pictures and sounds."""
