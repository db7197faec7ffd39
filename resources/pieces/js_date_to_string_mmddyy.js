ov_date_string_formats.mmddyy = 'mm/dd/yy';
